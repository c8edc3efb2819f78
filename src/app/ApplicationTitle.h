#pragma once
// The program's title, for what the window and its dialogs show without the window itself.

namespace kavinor {

// The caption of the exception box and the application's name on the desktop; the main window's
// frame shows its own caption.
inline constexpr char kApplicationTitle[] = "ZALT'S KAVINOR v1.3";

}  // namespace kavinor
