/*
 * Runs the land check either inline or on a pool limited to one thread, so background checks run
 * one after another. A shared atomic flag asks the running check to stop. A generation counter,
 * bumped by each Cancel, lets a queued result that arrives after a newer Start or Cancel be
 * dropped.
 */
#include "app/LandCheckRunner.h"

#include <QMetaObject>
#include <utility>

namespace kavinor {

LandCheckRunner::LandCheckRunner(std::shared_ptr<const CoastlineLibrary> library, QObject* parent)
    : QObject(parent), library_(std::move(library))
{
    pool_.setMaxThreadCount(1);
}

LandCheckRunner::~LandCheckRunner()
{
    Cancel();
    pool_.waitForDone();
}

void LandCheckRunner::Cancel()
{
    if (cancel_) cancel_->store(true);
    cancel_.reset();
    ++generation_;
    running_ = false;
}

void LandCheckRunner::Start(const SailingPlan& plan, const std::optional<Passage>& firstPage)
{
    Cancel();
    if (RouteLegs(plan).size() <= kLegsCheckedAtOnce) {
        emit Checked(CheckPlanAgainstLand(*library_, plan, firstPage ? &*firstPage : nullptr));
        return;
    }
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const std::size_t generation = generation_;
    // The plan is copied into a shared_ptr, and the library and flag are captured by value. The
    // task therefore owns what it reads after Start has returned.
    pool_.start([this, generation, cancel = cancel_, library = library_, plan = std::make_shared<SailingPlan>(plan),
                 firstPage] {
        PlanLandReport report = CheckPlanAgainstLand(*library, *plan, firstPage ? &*firstPage : nullptr, cancel.get());
        if (report.cancelled) return;
        // Told on the window's thread, and only if no check has started since.
        QMetaObject::invokeMethod(
            this,
            [this, generation, report = std::move(report)] {
                if (generation != generation_) return;
                running_ = false;
                cancel_.reset();
                emit Checked(report);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kavinor
