// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Time of the RTF reader for one paragraph of many formatting runs (bold and plain in turn,
// without a paragraph break), 1,000, 10,000 and 100,000 runs: the time per run must stay flat.

#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QByteArray runs(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}\\f0\\fs24 ";
    for (int i = 0; i < count; ++i)
        rtf += i % 2 ? "\\b0 plain " : "\\b bold ";
    return rtf + "\\par}";
}

void BM_RunsInOneParagraph(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray rtf = runs(count);
    for (auto _ : state) {
        QTextDocument document;
        setupctrls::readRtf(&document, rtf);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["runs"] = count;
    state.counters["per run"] = benchmark::Counter(double(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunsInOneParagraph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts of the character formats need the GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
