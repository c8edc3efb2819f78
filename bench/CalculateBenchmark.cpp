// The whole Calculate command, texts and table included, on the default passage and on the
// largest table the calculator allows. The window here keeps what the command writes the way a
// real one does (texts, hints, the table model) and records nothing else. Then the batch tool's
// click and answer on the largest table, the answer streamed into a stream that discards it.

#include <benchmark/benchmark.h>

#include <iterator>
#include <ostream>
#include <streambuf>
#include <string>

#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "platform/StringGridModel.h"
#include "tools/batch/BatchSession.h"

namespace {

using namespace kavinor;

class BenchWindow : public CalculatorWindow {
public:
    explicit BenchWindow(std::string pointCount) : pointCount_(std::move(pointCount)) {}

    std::string EditText(InputEdit edit) const override
    {
        return edit == InputEdit::EdNPts ? pointCount_ : std::string(DefaultEditText(edit));
    }
    int SelectedIndex(HemisphereList list) const override { return DefaultSelectedIndex(list); }
    void SetFieldText(ResultField field, std::string_view text) override { texts_[static_cast<int>(field)] = text; }
    void SetFieldHint(ResultField field, std::string_view hint) override { hints_[static_cast<int>(field)] = hint; }
    void SetPointTableRowCount(int count) override { table_.SetRowCount(count); }
    void SetPointTableCell(int column, int row, std::string_view text) override { table_.SetCell(column, row, text); }

    const StringGridModel& Table() const { return table_; }

private:
    std::string pointCount_;
    std::string texts_[std::size(kResultFields)];
    std::string hints_[std::size(kResultFields)];
    StringGridModel table_{kPointTableInitialRows, kPointTableInitialFixedRows};
};

void RunCommand(benchmark::State& state, const char* pointCount)
{
    BenchWindow window(pointCount);
    for (auto _ : state) {
        RunCalculateCommand(window);
        benchmark::DoNotOptimize(window.Table().RowCount());
    }
}

void DefaultPassage(benchmark::State& state) { RunCommand(state, "2"); }

void LargestTable(benchmark::State& state) { RunCommand(state, "100000"); }

// Counts the bytes it is given and keeps none of them.
class DiscardingBuffer : public std::streambuf {
public:
    std::streamsize Count() const { return count_; }

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        count_ += n;
        return n;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++count_;
        return traits_type::not_eof(c);
    }

private:
    std::streamsize count_ = 0;
};

void BatchLargestTable(benchmark::State& state)
{
    DiscardingBuffer discarded;
    std::ostream out(&discarded);
    BatchSession session(".");
    for (auto _ : state) session.AnswerLine(R"({"EdNPts":"100000"})", out);
    state.counters["answer_bytes"] =
        benchmark::Counter(static_cast<double>(discarded.Count()) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(DefaultPassage)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargestTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchLargestTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
