/*
 * Answers route requests given one JSON object per line: RunLines reads the input and hands each
 * line to RequestLines::Take, which fills a RequestLine or skips a blank line. A RequestWorker
 * turns each taken line into its answer with RouteLineAnswer, and Answer writes each answer with a
 * line end and records whether any was an input error. RouteLineAnswer renders the plan through
 * WritePlanJson into an in-memory buffer, parses that text back, appends the notes and dumps the
 * result on one line.
 */
#include "tools/route/RouteLines.h"

#include <QBuffer>
#include <QByteArray>
#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "coast/CoastlineLibrary.h"
#include "plan/land/LandReport.h"
#include "plan/sailing/SailingPlan.h"
#include "tools/lines/LineStreams.h"
#include "tools/lines/OrderedLines.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteRequest.h"
#include "tools/route/RouteWork.h"

namespace kavinor {

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 dumps with no line breaks, so every answer takes exactly one line; invalid UTF-8
// is replaced rather than thrown on.
std::string OneLine(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string InputErrorAnswer(const std::string& problem) { return OneLine(Json{{"inputError", problem}}); }

std::string RouteErrorAnswer(const WorkedRoute& worked)
{
    // "notices" is added only when there is at least one.
    Json answer{{"error", worked.failure}, {"status", worked.failureStatus}, {"notes", worked.notes}};
    if (!worked.notices.empty()) answer["notices"] = worked.notices;
    return OneLine(answer);
}

// A request a line; the plans of a few hundred points each, so that a batch is a few lines and
// the answers held ahead of the writing stay a few dozen.
constexpr LineBatching kRequestBatching{.lines = 4, .weight = 4, .weightInFlight = 64, .batchesPerThread = 2};

// Filled by Take, answered by a worker, written by Answer; the request is copied because the line
// it came from is only a view.
struct RequestLine : LineJob {
    bool overlong = false;
    std::string request;
    std::string answer;
    bool inputError = false;
};

class RequestWorker : public LineWorker {
public:
    explicit RequestWorker(const std::string& decimalSeparator) : decimalSeparator_(decimalSeparator) {}

    void Work(LineJob& line) override
    {
        auto& job = static_cast<RequestLine&>(line);
        // An overlong line is answered as an input error without being read as a request.
        if (job.overlong) {
            job.inputError = true;
            job.answer = InputErrorAnswer(OverlongRequestText());
            return;
        }
        job.answer = RouteLineAnswer(job.request, decimalSeparator_, job.inputError);
    }

private:
    // A reference held through RequestLines to the caller's string, which must outlive the run.
    const std::string& decimalSeparator_;
};

class RequestLines : public LineSteps {
public:
    RequestLines(std::ostream& out, const std::string& decimalSeparator) : out_(out), decimalSeparator_(decimalSeparator) {}

    bool HadInputError() const { return hadInputError_; }

    std::unique_ptr<LineJob> NewJob() override { return std::make_unique<RequestLine>(); }
    std::unique_ptr<LineWorker> NewWorker() override { return std::make_unique<RequestWorker>(decimalSeparator_); }

    std::optional<long> Take(LineRead read, std::string_view line, LineJob& taken) override
    {
        auto& job = static_cast<RequestLine&>(taken);
        job.overlong = read == LineRead::Overlong;
        // Lines of spaces, tabs and line ends only are skipped with no answer; an overlong line
        // never is.
        if (!job.overlong && line.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
        job.request.assign(line);
        return 1;
    }

    void Answer(LineJob& answered) override
    {
        auto& job = static_cast<RequestLine&>(answered);
        if (job.inputError) hadInputError_ = true;
        // errno is cleared first, so that any value after the write comes from this write.
        errno = 0;
        out_.write(job.answer.data(), static_cast<std::streamsize>(job.answer.size()));
        out_.put('\n');
        CheckWritten(out_);
    }

    void AfterAnswers(bool flush) override
    {
        errno = 0;
        if (flush) out_.flush();
        CheckWritten(out_);
    }

private:
    std::ostream& out_;
    const std::string& decimalSeparator_;
    bool hadInputError_ = false;
};

}  // namespace

// The limit is counted in bytes, as kMaxLineBytes holds it.
std::string OverlongRequestText() { return "request longer than " + std::to_string(kMaxLineBytes) + " bytes"; }

// A line that cannot be read as a request gives an input error; a route that cannot be worked out
// gives an error answer; otherwise the plan with its notes, the land notes after the worked ones.
std::string RouteLineAnswer(std::string_view line, const std::string& decimalSeparator, bool& inputError)
{
    inputError = false;
    RouteRequest request = DefaultRouteRequest(decimalSeparator);
    if (auto problem = ReadRouteRequest(line, request)) {
        inputError = true;
        return InputErrorAnswer(*problem);
    }
    const WorkedRoute worked = WorkOutRoute(request, *CoastlineLibrary::Configured());
    if (!worked.plan) return RouteErrorAnswer(worked);
    const SailingPlan& plan = *worked.plan;
    std::vector<std::string> notes = worked.notes;
    for (std::string& landLine : LandNotes(worked, true)) notes.push_back(std::move(landLine));

    // The plan's JSON as --format json lays it out, brought onto one line.
    QByteArray text;
    // The plan is written into memory and parsed back, so that the answer has exactly the members
    // --format json writes, before "notes" is added at the end.
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    WritePlanJson(plan, buffer, JsonChecksOf(worked));
    Json answer = Json::parse(text.constData(), text.constData() + text.size());
    answer["notes"] = std::move(notes);
    return OneLine(answer);
}

int AnswerRouteLines(std::istream& in, std::ostream& out, const std::string& decimalSeparator, unsigned jobs)
{
    RequestLines lines(out, decimalSeparator);
    RunLines(in, lines, jobs, kRequestBatching);
    // Exit status 1 when any line was an input error; route errors alone leave it 0.
    return lines.HadInputError() ? 1 : 0;
}

}  // namespace kavinor
