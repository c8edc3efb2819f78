#pragma once
// One click of the batch tool, worked out apart from the window it is shown on: the typed passage
// it reads, and every write it makes, in order, with the way it ended. The session lays the writes
// over its window afterwards, so that clicks can be worked out on several threads while their
// answers still show the window as one run of clicks leaves it.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/CalculatorWindow.h"

namespace kavinor {

// The window's controls as the click reads them.
struct TypedInputs {
    std::string edits[std::size(kInputEdits)];
    int selections[std::size(kHemisphereLists)];
    std::string decimalSeparator;

    // The window's defaults, with the given separator.
    static TypedInputs AtStart(std::string decimalSeparator);
};

// The exception that ended a click, as the answer reports it.
struct ClickError {
    const char* className;
    std::string message;
    std::string box;
};

enum class WriteKind : std::uint8_t { Text, Hint, Notice, RowCount, Cell };

// One write; its text lies in the record's texts.
struct ClickWrite {
    WriteKind kind;
    // The result field of a text or a hint, the column of a cell.
    std::uint8_t target;
    // The row of a cell, the count handed to the table.
    int number;
    std::uint32_t textBegin;
    std::uint32_t textLength;
};

class ClickRecord {
public:
    // Works the click out on the typed passage; what was recorded before is dropped.
    void Run(const TypedInputs& passage);

    const std::vector<ClickWrite>& Writes() const { return writes_; }
    std::string_view Text(const ClickWrite& write) const
    {
        return std::string_view(texts_).substr(write.textBegin, write.textLength);
    }
    // Empty when the click ran to its end.
    const std::optional<ClickError>& Error() const { return error_; }
    std::optional<ClickError>& Error() { return error_; }
    // The click ran to its end and wrote its rows with nothing between them: it has written every
    // field's text, the same hints as on every run, the table's row count and every row after the
    // header, three cells a row, so that its answer needs nothing of the window but the fixed rows.
    bool StandsAlone() const { return !error_ && !noticeAmongRows_; }
    // The count handed to the table; nullopt when the click never got there.
    std::optional<int> RowCount() const { return rowCount_; }
    // The cells in the order written, row 1 first, three a row.
    std::size_t FirstCellWrite() const { return firstCell_; }

    // Frees what a click of a large table left, so that the memory goes back.
    void Release();

private:
    friend class RecordingWindow;
    void Add(WriteKind kind, std::uint8_t target, int number, std::string_view text);
    // Room for the rows of a table of count rows, asked for at once.
    void MakeRoomForRows(int count);

    std::vector<ClickWrite> writes_;
    std::string texts_;
    std::optional<ClickError> error_;
    std::optional<int> rowCount_;
    std::size_t firstCell_ = 0;
    bool noticeAmongRows_ = false;
};

}  // namespace kavinor
