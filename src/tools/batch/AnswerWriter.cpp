#include "tools/batch/AnswerWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

#include <nlohmann/json.hpp>
#include <rapidjson/writer.h>

#include "calculation/WindowDefaults.h"

namespace kavinor {

namespace {

constexpr std::size_t kOutputBufferBytes = 64 * 1024;
// A piece of the answer this short is copied byte by byte.
constexpr std::size_t kShortPiece = 16;

// A formed text needs escaping only for a quote, a backslash or a control character. The table's
// cells are looked at eight bytes at a time: a large table's answer is mostly their texts.
bool ByteNeedsEscaping(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

bool WordNeedsEscaping(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // Some byte of the word is below n (n at most 0x80); below 1, zero.
    const auto anyBelow = [](std::uint64_t bytes, std::uint64_t n) { return ((bytes - kOnes * n) & ~bytes & kHighBits) != 0; };
    return anyBelow(word, 0x20) || anyBelow(word ^ (kOnes * '"'), 1) || anyBelow(word ^ (kOnes * '\\'), 1);
}

bool NeedsEscaping(std::string_view text)
{
    std::size_t k = 0;
    for (std::uint64_t word; k + sizeof word <= text.size(); k += sizeof word) {
        std::memcpy(&word, text.data() + k, sizeof word);
        if (WordNeedsEscaping(word)) return true;
    }
    for (; k < text.size(); ++k)
        if (ByteNeedsEscaping(text[k])) return true;
    return false;
}

// The output of both value writers: a text held for later, or a buffer of fixed size in front of
// a stream.
class AnswerBytes final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    using Ch = char;

    AnswerBytes() : buffer_(std::make_unique_for_overwrite<char[]>(kOutputBufferBytes)) {}

    void HoldIn(std::string& text)
    {
        WriteOut();
        held_ = &text;
        out_ = nullptr;
    }
    void StreamTo(std::ostream& out)
    {
        if (!held_ && out_ == &out) return;
        WriteOut();
        held_ = nullptr;
        out_ = &out;
    }
    std::size_t HeldSize() const { return held_->size(); }

    // RapidJSON's output stream.
    void Put(char c)
    {
        if (held_) {
            held_->push_back(c);
            return;
        }
        if (used_ == kOutputBufferBytes) WriteOut();
        buffer_[used_++] = c;
    }
    // RapidJSON calls it after every value it writes; the bytes wait for the buffer to fill.
    void Flush() {}

    // nlohmann's output adapter.
    void write_character(char c) override { Put(c); }
    void write_characters(const char* bytes, std::size_t count) override { Append(bytes, count); }

    void Append(const char* bytes, std::size_t count)
    {
        // An empty text may have no storage at all.
        if (count == 0) return;
        if (held_) {
            held_->append(bytes, count);
            return;
        }
        if (count > kOutputBufferBytes - used_) {
            WriteOut();
            if (count >= kOutputBufferBytes) {
                out_->write(bytes, static_cast<std::streamsize>(count));
                return;
            }
        }
        char* const at = buffer_.get() + used_;
        // The answer's structure comes in pieces of a few bytes each: copied here, not in a call.
        if (count <= kShortPiece) {
            for (std::size_t k = 0; k < count; ++k) at[k] = bytes[k];
        } else {
            std::memcpy(at, bytes, count);
        }
        used_ += count;
    }

    // The text between quotes as it stands; false, and nothing written, when it needs escaping.
    // Looked at and copied in one pass when the buffer has room.
    bool PlainQuoted(std::string_view text)
    {
        const std::size_t size = text.size();
        if (held_ || size + 2 + sizeof(std::uint64_t) > kOutputBufferBytes - used_) {
            if (NeedsEscaping(text)) return false;
            Put('"');
            Append(text.data(), size);
            Put('"');
            return true;
        }
        char* const at = buffer_.get() + used_;
        at[0] = '"';
        std::size_t k = 0;
        for (std::uint64_t word; k + sizeof word <= size; k += sizeof word) {
            std::memcpy(&word, text.data() + k, sizeof word);
            if (WordNeedsEscaping(word)) return false;
            std::memcpy(at + 1 + k, &word, sizeof word);
        }
        for (; k < size; ++k) {
            if (ByteNeedsEscaping(text[k])) return false;
            at[1 + k] = text[k];
        }
        at[1 + size] = '"';
        used_ += size + 2;
        return true;
    }

    // Everything goes out now.
    void FlushStream()
    {
        WriteOut();
        if (out_) out_->flush();
    }

private:
    void WriteOut()
    {
        if (used_ == 0 || !out_) return;
        out_->write(buffer_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

    std::string* held_ = nullptr;
    std::ostream* out_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// The table of a click that stands alone: the header, then its own rows.
class CompleteTable {
public:
    CompleteTable(const ClickRecord& click, int fixedRows) : click_(click), fixedRows_(fixedRows) {}
    int RowCount() const { return *click_.RowCount() < 1 ? 1 : *click_.RowCount(); }
    int FixedRows() const { return fixedRows_; }
    std::string_view Cell(int column, int row) const
    {
        if (row == 0) return kPointTableHeader[column];
        const std::size_t write = click_.FirstCellWrite() + static_cast<std::size_t>(row - 1) * StringGridModel::kColumnCount +
                                  static_cast<std::size_t>(column);
        return click_.Text(click_.Writes()[write]);
    }

private:
    const ClickRecord& click_;
    int fixedRows_;
};

}  // namespace

ShownFields FieldsOfACompleteClick(const ClickRecord& click)
{
    ShownFields fields;
    for (const ClickWrite& write : click.Writes()) {
        if (write.kind == WriteKind::Text) fields.texts[write.target] = click.Text(write);
        else if (write.kind == WriteKind::Hint) fields.hints[write.target] = click.Text(write);
        else if (write.kind == WriteKind::RowCount) break;
    }
    return fields;
}

// The answer's values, each written as a JSON value standing alone; the answer's own structure is
// written around them as the bytes of the protocol.
class AnswerWriter::Output {
public:
    Output()
        : bytes_(std::make_shared<AnswerBytes>()),
          formedTexts_(*bytes_),
          typedTexts_(bytes_, ' ', Json::error_handler_t::replace)
    {
        for (ResultField field : kResultFields) {
            const std::string name = "\"" + std::string(ControlName(field)) + "\"";
            const auto index = static_cast<std::size_t>(field);
            textEvents_[index] = "[\"text\"," + name + ",";
            hintEvents_[index] = "[\"hint\"," + name + ",";
            fieldTexts_[index] = name + ":{\"text\":";
        }
    }

    // The beginning of a field's text or hint event, up to the text: ["text","EdDL",
    std::string_view TextEvent(std::uint8_t field) const { return textEvents_[field]; }
    std::string_view HintEvent(std::uint8_t field) const { return hintEvents_[field]; }
    // A field of the final answer up to its text: "EdDL":{"text":
    std::string_view FieldText(std::size_t field) const { return fieldTexts_[field]; }

    AnswerBytes& Bytes() { return *bytes_; }

    void Raw(std::string_view bytes) { bytes_->Append(bytes.data(), bytes.size()); }

    void FormedText(std::string_view text)
    {
        if (bytes_->PlainQuoted(text)) return;
        formedTexts_.Reset(*bytes_);
        formedTexts_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    void Integer(int value)
    {
        char digits[12];
        Raw(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
    }

    // The text is taken over, swapped in rather than copied: writing it needs no memory.
    void TypedText(std::string& text)
    {
        std::swap(typedText_.get_ref<std::string&>(), text);
        typedTexts_.dump(typedText_, false, false, 0);
    }

private:
    using Json = nlohmann::ordered_json;

    std::shared_ptr<AnswerBytes> bytes_;
    rapidjson::Writer<AnswerBytes> formedTexts_;
    nlohmann::detail::serializer<Json> typedTexts_;
    // The serializer writes json values only; this one is reused.
    Json typedText_ = "";
    std::string textEvents_[std::size(kResultFields)];
    std::string hintEvents_[std::size(kResultFields)];
    std::string fieldTexts_[std::size(kResultFields)];
};

AnswerWriter::AnswerWriter() : output_(std::make_unique<Output>()) {}

AnswerWriter::~AnswerWriter() = default;

void AnswerWriter::HoldIn(std::string& text) { output_->Bytes().HoldIn(text); }

void AnswerWriter::StreamTo(std::ostream& out) { output_->Bytes().StreamTo(out); }

void AnswerWriter::Flush() { output_->Bytes().FlushStream(); }

void AnswerWriter::Raw(std::string_view bytes) { output_->Raw(bytes); }

void AnswerWriter::CompleteClick(AnswerForm form, ClickRecord& click, int fixedRows)
{
    if (form == AnswerForm::Final) {
        const ShownFields fields = FieldsOfACompleteClick(click);
        Answer(form, click, &fields, CompleteTable(click, fixedRows));
    } else {
        Answer(form, click, nullptr, CompleteTable(click, fixedRows));
    }
}

void AnswerWriter::EndedClick(AnswerForm form, ClickRecord& click, const ShownFields& fields, const StringGridModel& grid)
{
    Answer(form, click, &fields, grid);
}

template <typename Grid>
void AnswerWriter::Answer(AnswerForm form, ClickRecord& click, const ShownFields* fields, const Grid& grid)
{
    Output& v = *output_;
    if (form == AnswerForm::Final) {
        v.Raw("{\"fields\":");
        Fields(*fields);
        v.Raw(",\"notices\":[");
        Notices(click);
        v.Raw("],\"error\":");
    } else {
        v.Raw("{\"events\":[");
        Events(click);
        v.Raw("],\"error\":");
    }
    Error(click);
    v.Raw(",\"grid\":{\"rowCount\":");
    v.Integer(grid.RowCount());
    v.Raw(",\"fixedRows\":");
    if (grid.FixedRows() < 0) {
        fixedRowsPlace_ = v.Bytes().HeldSize();
        v.Raw("?");
    } else {
        v.Integer(grid.FixedRows());
    }
    v.Raw(",\"rows\":[");
    for (int row = 0; row < grid.RowCount(); ++row) {
        v.Raw(row == 0 ? "[" : ",[");
        for (int column = 0; column < StringGridModel::kColumnCount; ++column) {
            if (column > 0) v.Raw(",");
            v.FormedText(grid.Cell(column, row));
        }
        v.Raw("]");
    }
    v.Raw("]}}\n");
}

void AnswerWriter::Events(const ClickRecord& click)
{
    Output& v = *output_;
    bool first = true;
    for (const ClickWrite& write : click.Writes()) {
        if (!first) v.Raw(",");
        first = false;
        switch (write.kind) {
        case WriteKind::Text:
        case WriteKind::Hint:
            v.Raw(write.kind == WriteKind::Text ? v.TextEvent(write.target) : v.HintEvent(write.target));
            v.FormedText(click.Text(write));
            break;
        case WriteKind::Notice:
            v.Raw("[\"notice\",");
            v.FormedText(click.Text(write));
            break;
        case WriteKind::RowCount:
            v.Raw("[\"rowCount\",");
            v.Integer(write.number);
            break;
        case WriteKind::Cell:
            v.Raw("[\"cell\",");
            v.Integer(write.target);
            v.Raw(",");
            v.Integer(write.number);
            v.Raw(",");
            v.FormedText(click.Text(write));
            break;
        }
        v.Raw("]");
    }
}

void AnswerWriter::Fields(const ShownFields& fields)
{
    Output& v = *output_;
    for (ResultField field : kResultFields) {
        const auto index = static_cast<std::size_t>(field);
        v.Raw(index == 0 ? "{" : ",");
        v.Raw(v.FieldText(index));
        v.FormedText(fields.texts[index]);
        v.Raw(",\"hint\":");
        v.FormedText(fields.hints[index]);
        v.Raw("}");
    }
    v.Raw("}");
}

void AnswerWriter::Notices(const ClickRecord& click)
{
    bool first = true;
    for (const ClickWrite& write : click.Writes()) {
        if (write.kind != WriteKind::Notice) continue;
        if (!first) output_->Raw(",");
        first = false;
        output_->FormedText(click.Text(write));
    }
}

void AnswerWriter::Error(ClickRecord& click)
{
    Output& v = *output_;
    if (!click.Error()) {
        v.Raw("null");
        return;
    }
    ClickError& error = *click.Error();
    v.Raw("{\"class\":");
    v.FormedText(error.className);
    v.Raw(",\"message\":");
    v.TypedText(error.message);
    v.Raw(",\"box\":");
    v.TypedText(error.box);
    v.Raw("}");
}

void AnswerWriter::InputError(std::string problem)
{
    output_->Raw("{\"inputError\":");
    output_->TypedText(problem);
    output_->Raw("}\n");
}

void AnswerWriter::InputError(const char* problem)
{
    output_->Raw("{\"inputError\":");
    output_->FormedText(problem);
    output_->Raw("}\n");
}

}  // namespace kavinor
