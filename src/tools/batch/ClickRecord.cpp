#include "tools/batch/ClickRecord.h"

#include <new>

#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"
#include "platform/StringGridModel.h"

namespace kavinor {

namespace {

template <typename Enum>
std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

// The error of a click that ran out of memory. These texts fit in a string's own storage, so that
// forming them needs no memory.
constexpr const char* kOutOfMemoryClass = EOutOfMemory::kClassName;
constexpr const char* kOutOfMemoryMessage = EOutOfMemory::kMessage;

// A record holding more than this after a click gives its storage back.
constexpr std::size_t kKeptRecordBytes = 1024 * 1024;

// A row of the table as the click writes it, three cells: the point's number and its latitude and
// longitude in degrees and minutes (" 30 гр. 7.59 мин. N", the Cyrillic two bytes a letter), a
// little over the most a row takes.
constexpr std::size_t kRowTextBytes = 64;

}  // namespace

TypedInputs TypedInputs::AtStart(std::string decimalSeparator)
{
    TypedInputs passage;
    for (InputEdit edit : kInputEdits) passage.edits[Index(edit)] = std::string(DefaultEditText(edit));
    for (HemisphereList list : kHemisphereLists) passage.selections[Index(list)] = DefaultSelectedIndex(list);
    passage.decimalSeparator = std::move(decimalSeparator);
    return passage;
}

// The window the click reads its passage from and records its writes into.
class RecordingWindow final : public CalculatorWindow {
public:
    RecordingWindow(const TypedInputs& passage, ClickRecord& record) : passage_(passage), record_(record) {}

    std::string EditText(InputEdit edit) const override { return passage_.edits[Index(edit)]; }
    int SelectedIndex(HemisphereList list) const override { return passage_.selections[Index(list)]; }

    void SetFieldText(ResultField field, std::string_view text) override
    {
        record_.Add(WriteKind::Text, static_cast<std::uint8_t>(field), 0, text);
    }
    void SetFieldHint(ResultField field, std::string_view hint) override
    {
        record_.Add(WriteKind::Hint, static_cast<std::uint8_t>(field), 0, hint);
    }
    void SetPointTableRowCount(int count) override
    {
        record_.Add(WriteKind::RowCount, 0, count, {});
        record_.rowCount_ = count;
        record_.firstCell_ = record_.writes_.size();
        record_.MakeRoomForRows(count);
    }
    void SetPointTableCell(int column, int row, std::string_view text) override
    {
        record_.Add(WriteKind::Cell, static_cast<std::uint8_t>(column), row, text);
    }
    void Notice(const std::string& notice)
    {
        record_.Add(WriteKind::Notice, 0, 0, notice);
        if (record_.rowCount_) record_.noticeAmongRows_ = true;
    }

private:
    const TypedInputs& passage_;
    ClickRecord& record_;
};

void ClickRecord::Add(WriteKind kind, std::uint8_t target, int number, std::string_view text)
{
    const auto begin = static_cast<std::uint32_t>(texts_.size());
    texts_.append(text);
    writes_.push_back({kind, target, number, begin, static_cast<std::uint32_t>(text.size())});
}

void ClickRecord::MakeRoomForRows(int count)
{
    if (count <= 0) return;
    const auto cells = static_cast<std::size_t>(count) * static_cast<std::size_t>(StringGridModel::kColumnCount);
    // A large table's rows would otherwise grow the record by copying it over and over. Without
    // the room at once, the rows ask for theirs as they come.
    try {
        writes_.reserve(writes_.size() + cells);
        texts_.reserve(texts_.size() + static_cast<std::size_t>(count) * kRowTextBytes);
    } catch (const std::bad_alloc&) {
    }
}

void ClickRecord::Run(const TypedInputs& passage)
{
    writes_.clear();
    texts_.clear();
    error_.reset();
    rowCount_.reset();
    firstCell_ = 0;
    noticeAmongRows_ = false;
    // Running out of memory ends the click like any failure; what the click held is freed on the
    // way out, and the texts of the error need none.
    try {
        RecordingWindow window(passage, *this);
        ScopedDecimalSeparator separator(passage.decimalSeparator);
        ScopedNoticeSink notices([&window](const std::string& notice) { window.Notice(notice); });
        try {
            RunCalculateCommand(window);
        } catch (const Exception& exception) {
            error_ = ClickError{exception.ClassName(), exception.Message(), ExceptionBoxText(exception.Message())};
        }
    } catch (const std::bad_alloc&) {
        error_ = ClickError{kOutOfMemoryClass, kOutOfMemoryMessage, ExceptionBoxText(kOutOfMemoryMessage)};
        // The room made for rows never written goes back, for the answer to be formed in.
        writes_.shrink_to_fit();
        texts_.shrink_to_fit();
    }
}

void ClickRecord::Release()
{
    if (texts_.capacity() + writes_.capacity() * sizeof(ClickWrite) <= kKeptRecordBytes) return;
    std::vector<ClickWrite>().swap(writes_);
    std::string().swap(texts_);
}

}  // namespace kavinor
