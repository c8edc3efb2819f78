#pragma once
// The batch tool's answer lines, in either form:
//   events: {"events":[...],"error":null|{"class":...,"message":...,"box":...},
//            "grid":{"rowCount":n,"fixedRows":f,"rows":[[c0,c1,c2],...]}}
//   final:  {"fields":{"EdDL":{"text":...,"hint":...},...},"notices":[...],"error":...,"grid":...}
//   either: {"inputError":"..."}
// The bytes are those of a compact nlohmann::json dump of the whole answer with
// error_handler_t::replace. A text that can carry what was typed (an error's message and box, what
// is wrong with an input line) goes through nlohmann's own serializer: invalid UTF-8 becomes U+FFFD,
// control characters are escaped (\n, \u001f), every other character stays as it is. The texts
// the program forms itself (values, degree-minute texts, row numbers, notices, the captions of the
// table, the fixed texts of the protocol) are valid UTF-8 of digits, signs, letters, blanks and
// Cyrillic, with no control character: they are copied as they stand between their quotes, and
// one that needed escaping would go through RapidJSON's writer, which escapes as nlohmann does.
//
// The answers go either into a text held for later (an answer worked out on another thread) or
// into a stream through a buffer of fixed size; then the writer allocates nothing for the texts
// it writes nor for the strings it is handed by value, so that an answer can still be finished
// after the memory has run out, and no answer is ever held whole.

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/StringGridModel.h"
#include "tools/batch/ClickRecord.h"

namespace kavinor {

enum class AnswerForm { Events, Final };

// The thirteen result fields as the window shows them.
struct ShownFields {
    std::string_view texts[std::size(kResultFields)];
    std::string_view hints[std::size(kResultFields)];
};

// The fields as a click that stands alone leaves them: every text is its own, and the fields it
// gives no hint never had one.
ShownFields FieldsOfACompleteClick(const ClickRecord& click);

class AnswerWriter {
public:
    AnswerWriter();
    ~AnswerWriter();
    AnswerWriter(const AnswerWriter&) = delete;
    AnswerWriter& operator=(const AnswerWriter&) = delete;

    // Where the answers go from now on: appended to the text, or through the buffer to the stream.
    void HoldIn(std::string& text);
    void StreamTo(std::ostream& out);
    // Writes out what the buffer holds; the stream is then flushed. A stream that fails keeps its
    // failure state for the caller to see.
    void Flush();
    // Bytes already worked out elsewhere, as they stand.
    void Raw(std::string_view bytes);

    // A click that stands alone: its table is the header and its own rows. The count of fixed
    // rows depends on the clicks before; when it is not known (-1) a '?' stands in its place, to be
    // set later at FixedRowsPlace() bytes into the held text.
    void CompleteClick(AnswerForm form, ClickRecord& click, int fixedRows);
    std::size_t FixedRowsPlace() const { return fixedRowsPlace_; }
    // Any other click, shown over the window it leaves. The error's texts are taken over.
    void EndedClick(AnswerForm form, ClickRecord& click, const ShownFields& fields, const StringGridModel& grid);

    // The whole answer to a line that clicks nothing: what is wrong with it, in a text that may
    // quote the line (taken over), or in one of the tool's own fixed texts.
    void InputError(std::string problem);
    void InputError(const char* problem);

private:
    class Output;

    template <typename Grid>
    void Answer(AnswerForm form, ClickRecord& click, const ShownFields* fields, const Grid& grid);
    void Events(const ClickRecord& click);
    void Fields(const ShownFields& fields);
    void Notices(const ClickRecord& click);
    // The error's texts are taken over.
    void Error(ClickRecord& click);

    std::unique_ptr<Output> output_;
    std::size_t fixedRowsPlace_ = 0;
};

}  // namespace kavinor
