#ifndef SUMMARYREPORTER_H
#define SUMMARYREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints the usual console report and keeps, per benchmark, the median of
// its repetitions (or its only run) and its counters, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Milliseconds per iteration; negative when the benchmark did not run.
    double milliseconds(const std::string &name) const;
    double counter(const std::string &name, const std::string &counterName) const;

private:
    struct Figure
    {
        double milliseconds = -1.0;
        std::map<std::string, double> counters;
        bool fromMedian = false;
    };
    std::map<std::string, Figure> m_figures;
};

#endif // SUMMARYREPORTER_H
