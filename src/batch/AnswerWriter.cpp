/*
 * Streams one JSON answer for each click. BeginClick attaches the stream and opens the object and
 * its events array. Each event method appends an array whose first item is its quoted kind.
 * EndClick closes the array and writes the error and the whole grid, then sends everything out.
 * The structure is written as raw bytes, and the values come from two writers sharing one buffer:
 * RapidJSON for plain texts and integers, nlohmann's serializer for texts that may hold bytes that
 * are not UTF-8, which are replaced. InputError writes a one-line answer of its own.
 */
#include "batch/AnswerWriter.h"

#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

#include <nlohmann/json.hpp>
#include <rapidjson/writer.h>

namespace kavinor {

namespace {

constexpr std::size_t kOutputBufferBytes = 64 * 1024;

// The output of both value writers: a buffer of fixed size in front of the answer's stream.
class BufferedOutput final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    using Ch = char;

    // The buffer starts uninitialised; only the bytes below used_ are ever written out.
    BufferedOutput() : buffer_(std::make_unique_for_overwrite<char[]>(kOutputBufferBytes)) {}

    void Attach(std::ostream& out) { out_ = &out; }

    // RapidJSON's output stream.
    void Put(char c)
    {
        // A full buffer goes out to the stream first, so it is never overrun.
        if (used_ == kOutputBufferBytes) WriteOut();
        buffer_[used_++] = c;
    }
    // RapidJSON calls it after every value it writes; the bytes wait for the buffer to fill.
    void Flush() {}

    // nlohmann's output adapter.
    void write_character(char c) override { Put(c); }
    void write_characters(const char* bytes, std::size_t count) override
    {
        // A block that does not fit sends the buffer out first. A block at least as large as the
        // whole buffer, say 70000 bytes, skips the buffer and goes straight to the stream.
        if (count > kOutputBufferBytes - used_) {
            WriteOut();
            if (count >= kOutputBufferBytes) {
                out_->write(bytes, static_cast<std::streamsize>(count));
                return;
            }
        }
        std::memcpy(buffer_.get() + used_, bytes, count);
        used_ += count;
    }

    // The answer is complete: everything goes out now.
    void EndAnswer()
    {
        WriteOut();
        out_->flush();
    }

private:
    void WriteOut()
    {
        // Needs Attach first, because out_ starts null.
        out_->write(buffer_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

    std::ostream* out_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace

// The answer's values, each written as a JSON value standing alone; the answer's own structure is
// written around them as the bytes of the protocol.
class AnswerWriter::Values {
public:
    // nlohmann's serializer takes its output as a shared pointer, so the buffer is shared. The
    // RapidJSON writer holds a reference to the same buffer, so both writers' bytes come out in
    // the order they were written.
    Values()
        : output_(std::make_shared<BufferedOutput>()),
          formedTexts_(*output_),
          typedTexts_(output_, ' ', Json::error_handler_t::replace)
    {
    }

    BufferedOutput& Output() { return *output_; }

    void Raw(std::string_view bytes) { output_->write_characters(bytes.data(), bytes.size()); }

    void FormedText(std::string_view text)
    {
        // Reset makes RapidJSON treat each value as a whole document of its own, since it would
        // not write a second root value after one that is complete.
        formedTexts_.Reset(*output_);
        formedTexts_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    void Integer(int value)
    {
        formedTexts_.Reset(*output_);
        formedTexts_.Int(value);
    }

    // The text is taken over, swapped in rather than copied: writing it needs no memory.
    void TypedText(std::string& text)
    {
        // The caller's string comes back holding whatever text was written before, so the argument
        // is changed by the call.
        std::swap(typedText_.get_ref<std::string&>(), text);
        // Writes compact output, and characters outside ASCII are not escaped.
        typedTexts_.dump(typedText_, false, false, 0);
    }

private:
    using Json = nlohmann::ordered_json;

    std::shared_ptr<BufferedOutput> output_;
    rapidjson::Writer<BufferedOutput> formedTexts_;
    nlohmann::detail::serializer<Json> typedTexts_;
    // The serializer writes json values only; this one is reused.
    Json typedText_ = "";
};

AnswerWriter::AnswerWriter() : values_(std::make_unique<Values>()) {}

AnswerWriter::~AnswerWriter() = default;

void AnswerWriter::BeginClick(std::ostream& out)
{
    values_->Output().Attach(out);
    // Reset on every click, so the first event of each answer has no comma in front of it.
    firstEvent_ = true;
    values_->Raw("{\"events\":[");
}

void AnswerWriter::BeginEvent(std::string_view quotedKind)
{
    // Each event after the first is preceded by a comma.
    values_->Raw(firstEvent_ ? "[" : ",[");
    firstEvent_ = false;
    // The caller passes the kind already quoted and followed by its comma.
    values_->Raw(quotedKind);
}

void AnswerWriter::TextEvent(std::string_view field, std::string_view text)
{
    BeginEvent("\"text\",");
    values_->FormedText(field);
    values_->Raw(",");
    values_->FormedText(text);
    values_->Raw("]");
}

void AnswerWriter::HintEvent(std::string_view field, std::string_view hint)
{
    BeginEvent("\"hint\",");
    values_->FormedText(field);
    values_->Raw(",");
    values_->FormedText(hint);
    values_->Raw("]");
}

void AnswerWriter::NoticeEvent(const std::string& notice)
{
    BeginEvent("\"notice\",");
    values_->FormedText(notice);
    values_->Raw("]");
}

void AnswerWriter::RowCountEvent(int count)
{
    BeginEvent("\"rowCount\",");
    values_->Integer(count);
    values_->Raw("]");
}

void AnswerWriter::CellEvent(int column, int row, std::string_view text)
{
    BeginEvent("\"cell\",");
    values_->Integer(column);
    values_->Raw(",");
    values_->Integer(row);
    values_->Raw(",");
    values_->FormedText(text);
    values_->Raw("]");
}

void AnswerWriter::EndClick(ClickError* error, const StringGridModel& grid)
{
    Values& v = *values_;
    v.Raw("],\"error\":");
    if (error) {
        v.Raw("{\"class\":");
        v.FormedText(error->className);
        v.Raw(",\"message\":");
        // message and box go through TypedText, which is why error is taken as non-const: its
        // strings are swapped out.
        v.TypedText(error->message);
        v.Raw(",\"box\":");
        v.TypedText(error->box);
        v.Raw("}");
    } else {
        v.Raw("null");
    }
    v.Raw(",\"grid\":{\"rowCount\":");
    v.Integer(grid.RowCount());
    v.Raw(",\"fixedRows\":");
    v.Integer(grid.FixedRows());
    v.Raw(",\"rows\":[");
    // Every row is written with all kColumnCount cells, the fixed rows included.
    for (int row = 0; row < grid.RowCount(); ++row) {
        v.Raw(row == 0 ? "[" : ",[");
        for (int column = 0; column < StringGridModel::kColumnCount; ++column) {
            if (column > 0) v.Raw(",");
            v.FormedText(grid.Cell(column, row));
        }
        v.Raw("]");
    }
    // Both writers escape control characters, so an answer is a single line, and this newline ends
    // it.
    v.Raw("]}}\n");
    v.Output().EndAnswer();
}

void AnswerWriter::InputError(std::ostream& out, std::string problem)
{
    values_->Output().Attach(out);
    values_->Raw("{\"inputError\":");
    // A std::string problem goes through nlohmann, where invalid UTF-8 is replaced, and the string
    // is swapped out.
    values_->TypedText(problem);
    values_->Raw("}\n");
    values_->Output().EndAnswer();
}

void AnswerWriter::InputError(std::ostream& out, const char* problem)
{
    values_->Output().Attach(out);
    values_->Raw("{\"inputError\":");
    // A C string problem goes through RapidJSON instead.
    values_->FormedText(problem);
    values_->Raw("}\n");
    values_->Output().EndAnswer();
}

}  // namespace kavinor
