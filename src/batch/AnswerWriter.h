#pragma once
// One answer line of the batch tool, written into the output stream piece by piece while the click
// happens, so that no answer is ever held whole in memory:
//   {"events":[...],"error":null|{"class":...,"message":...,"box":...},
//    "grid":{"rowCount":n,"fixedRows":f,"rows":[[c0,c1,c2],...]}}
//   {"inputError":"..."}
// The bytes are those of a compact nlohmann::json dump of the whole answer with
// error_handler_t::replace. A text that can carry what was typed (an error's message and box, what
// is wrong with an input line) goes through nlohmann's own serializer: invalid UTF-8 becomes U+FFFD,
// control characters are escaped (\n, \u001f), every other character stays as it is. The texts
// the program forms itself (values, degree-minute texts, row numbers, notices, the captions of the
// table, the fixed texts of the protocol) are valid UTF-8 of digits, signs, letters, blanks and
// Cyrillic, with no control character: on those RapidJSON's writer gives the same bytes four
// times faster, and it writes the integers.
//
// Once constructed, the writer allocates nothing for the texts a click writes nor for the strings
// it is handed by value, so that an answer can still be finished after the memory has run out.
// Bytes go out in chunks of the buffer's size and at the end of every answer, when the stream is
// flushed; a stream that fails keeps its failure state for the caller to see.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/StringGridModel.h"

namespace kavinor {

// The exception that ended a click, as the answer reports it.
struct ClickError {
    const char* className;
    std::string message;
    std::string box;
};

class AnswerWriter {
public:
    AnswerWriter();
    ~AnswerWriter();
    AnswerWriter(const AnswerWriter&) = delete;
    AnswerWriter& operator=(const AnswerWriter&) = delete;

    // A click's answer: the opening, its events in the order they happen, then the end.
    void BeginClick(std::ostream& out);
    void TextEvent(std::string_view field, std::string_view text);
    void HintEvent(std::string_view field, std::string_view hint);
    void NoticeEvent(const std::string& notice);
    void RowCountEvent(int count);
    void CellEvent(int column, int row, std::string_view text);
    // The error (nullptr when the click ran to its end; its strings are taken over) and the table.
    void EndClick(ClickError* error, const StringGridModel& grid);

    // The whole answer to a line that clicks nothing: what is wrong with it, in a text that may
    // quote the line (taken over), or in one of the tool's own fixed texts.
    void InputError(std::ostream& out, std::string problem);
    void InputError(std::ostream& out, const char* problem);

private:
    class Values;

    // The kind is one of the protocol's own words, written as it stands: "\"cell\",".
    void BeginEvent(std::string_view quotedKind);

    std::unique_ptr<Values> values_;
    bool firstEvent_ = true;
};

}  // namespace kavinor
