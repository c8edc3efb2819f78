#pragma once
// The route page's check of its plan against the shoreline (LandReport.h), made so that the
// window never waits on it: a plan of a few legs is checked at once, a longer one on a thread of
// its own, which a new check or Cancel stops. Only the latest check is ever told, on the
// window's thread; one cancelled, or overtaken by a newer one, never is.

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

#include "plan/land/LandReport.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"

namespace kavinor {

class LandCheckRunner : public QObject {
    Q_OBJECT

public:
    // A plan of at most this many legs is checked before Start returns: a few milliseconds, most
    // of them the first page's great circle.
    static constexpr std::size_t kLegsCheckedAtOnce = 20;

    explicit LandCheckRunner(std::shared_ptr<const CoastlineLibrary> library, QObject* parent = nullptr);
    // Stops the check that runs and waits for its thread.
    ~LandCheckRunner() override;

    // Checks the plan, with the first page's tracks when the passage is given; the check before
    // it is cancelled.
    void Start(const SailingPlan& plan, const std::optional<Passage>& firstPage);
    void Cancel();
    // Whether a check runs that has not been told yet.
    bool Running() const { return running_; }

signals:
    void Checked(const PlanLandReport& report);

private:
    std::shared_ptr<const CoastlineLibrary> library_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    // Counts the checks started, so that a late answer of an earlier one is known and dropped.
    std::size_t generation_ = 0;
    bool running_ = false;
    QThreadPool pool_;
};

}  // namespace kavinor
