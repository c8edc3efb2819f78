// Linked into the sanitized tests only.

// glibc keeps the locale search path it builds from LOCPATH for the life of the process; that
// allocation is not ours to free. With glibc's debug symbols the report names the internal
// __argz_add_sep, without them the exported argz_add_sep: LeakSanitizer matches a suppression
// anywhere in a frame's name, so this one covers both.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
