/*
 * Shares the tasks of a step between the calling thread and waiting helpers. run() publishes a
 * Step that lives on its own stack, raises the generation and wakes the helpers, then claims tasks
 * in take() as they do, through one atomic counter. Afterwards it withdraws the step and waits
 * until no helper is inside. The step pointer, generation, inside count and stop flag are shared
 * under m_mutex; as there is one step pointer, run() must not be entered by two threads at once.
 */
#include "core/reader/taskteam.h"

#include <atomic>
#include <climits>
#include <exception>
#include <new>
#include <system_error>

namespace karvel::reader {

/// One step: its tasks, which task comes next, how many have ended, and the
/// failure of the lowest task that failed.
struct TaskTeam::Step {
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t count = 0;
    double from = -1;
    double to = -1;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> ended{0};
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    // Above any real index, so the first failure recorded always passes the comparison in take().
    std::size_t failedTask = SIZE_MAX;
    std::exception_ptr failure;
};

TaskTeam::TaskTeam(unsigned threads, const ReadControl* control)
    : m_threads(threads == 0 ? 1 : threads)
    , m_control(control)
{
}

TaskTeam::~TaskTeam()
{
    {
        // Set under the lock so that a helper between testing its condition and falling asleep
        // cannot miss the wake-up and leave join() waiting forever.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void TaskTeam::checkCancel() const
{
    if (m_control && m_control->cancel && m_control->cancel->load(std::memory_order_relaxed))
        throw ReadCancelled();
}

void TaskTeam::startHelpers()
{
    // Set even if no thread starts, so later steps do not try again.
    m_helpersStarted = true;
    m_helpers.reserve(m_threads - 1);
    for (unsigned i = 1; i < m_threads; ++i) {
        try {
            m_helpers.emplace_back([this] { helper(); });
        } catch (const std::system_error&) {
            break; // no more threads may be started: the ones there do the work
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

void TaskTeam::helper()
{
    unsigned long seen = 0;
    for (;;) {
        Step* step = nullptr;
        {
            std::unique_lock lock(m_mutex);
            // The generation keeps a helper that has run out of tasks from joining the same step
            // again while m_step is still set; one that wakes after the step was withdrawn goes
            // back to waiting.
            m_wake.wait(lock, [&] { return m_stop || (m_step && m_generation != seen); });
            if (m_stop)
                return;
            seen = m_generation;
            step = m_step;
            ++m_inside;
        }
        take(*step, false);
        {
            const std::lock_guard lock(m_mutex);
            --m_inside;
        }
        m_finished.notify_all();
    }
}

void TaskTeam::take(Step& step, bool reporting)
{
    while (!step.failed.load(std::memory_order_relaxed)) {
        // Indexes are claimed in ascending order and a claimed one is always attempted, so tasks
        // below a failed one still get their turn and the lowest failure wins whatever the timing.
        const std::size_t k = step.next.fetch_add(1, std::memory_order_relaxed);
        if (k >= step.count)
            return;
        try {
            checkCancel();
            (*step.task)(k);
            const std::size_t ended = step.ended.fetch_add(1, std::memory_order_relaxed) + 1;
            if (reporting && step.from >= 0 && m_control)
                m_control->step(step.from
                                + (step.to - step.from) * static_cast<double>(ended) / static_cast<double>(step.count));
        } catch (...) {
            const std::lock_guard lock(step.failureMutex);
            if (k < step.failedTask) {
                step.failedTask = k;
                step.failure = std::current_exception();
            }
            step.failed.store(true, std::memory_order_relaxed);
            return;
        }
    }
}

void TaskTeam::run(std::size_t count, const std::function<void(std::size_t)>& task, double from, double to)
{
    if (count == 0)
        return;
    if (count > 1 && m_threads > 1 && !m_helpersStarted)
        startHelpers();
    if (count == 1 || m_helpers.empty()) {
        for (std::size_t k = 0; k < count; ++k) {
            checkCancel();
            task(k);
            if (from >= 0 && m_control)
                m_control->step(from + (to - from) * static_cast<double>(k + 1) / static_cast<double>(count));
        }
        return;
    }

    Step step;
    step.task = &task;
    step.count = count;
    step.from = from;
    step.to = to;
    {
        const std::lock_guard lock(m_mutex);
        m_step = &step;
        ++m_generation;
    }
    m_wake.notify_all();
    take(step, true);
    {
        // No helper joins the step from here on; those in it finish their
        // task (or see the failure) and leave.
        std::unique_lock lock(m_mutex);
        // The step is on this stack frame: returning while a helper is inside would leave it a
        // dangling reference.
        m_step = nullptr;
        m_finished.wait(lock, [&] { return m_inside == 0; });
    }
    if (step.failure)
        std::rethrow_exception(step.failure);
    // Whichever threads did the tasks, the step is told done.
    if (from >= 0 && m_control)
        m_control->step(to);
}

} // namespace karvel::reader
