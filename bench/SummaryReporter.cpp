/*
 * Passes each batch of runs on to the console, then files one figure per benchmark name, which the
 * getters read back once the runs are over.
 */
#include "SummaryReporter.h"

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
            continue;
        // The run name leaves out the aggregate's suffix, so a median lands in the entry of its
        // own repetitions and replaces them.
        Figure &figure = m_figures[run.run_name.str()];
        if (figure.fromMedian && !median)
            continue;
        // This is in the unit the benchmark was registered with, hence milliseconds only under
        // kMillisecond.
        figure.milliseconds = run.GetAdjustedRealTime();
        figure.fromMedian = median;
        for (const auto &counter : run.counters)
            figure.counters[counter.first] = counter.second.value;
    }
}

double SummaryReporter::milliseconds(const std::string &name) const
{
    const auto found = m_figures.find(name);
    return found == m_figures.end() ? -1.0 : found->second.milliseconds;
}

double SummaryReporter::counter(const std::string &name, const std::string &counterName) const
{
    const auto found = m_figures.find(name);
    if (found == m_figures.end())
        return -1.0;
    const auto value = found->second.counters.find(counterName);
    return value == found->second.counters.end() ? -1.0 : value->second;
}
