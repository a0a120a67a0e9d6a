// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Decode time of the board photograph (the embedded progressive JPEG, 600 x 500) with libjpeg,
// as Settings decodes it once while its main window is created.

#include "JpegImage.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QByteArray photograph()
{
    QFile file(QStringLiteral(":/settings/board.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_DecodeBoardPhotograph(benchmark::State &state)
{
    const QByteArray data = photograph();
    if (setupctrls::decodeJpeg(data).size() != QSize(600, 500)) {
        state.SkipWithError("the embedded photograph does not decode to 600 x 500");
        return;
    }
    for (auto _ : state) {
        QImage image = setupctrls::decodeJpeg(data);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
    state.counters["pixels/s"] =
        benchmark::Counter(double(state.iterations()) * 600 * 500, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeBoardPhotograph)->Unit(benchmark::kMillisecond);

// The same picture read from its file as the program does at start-up: resource to image.
void BM_LoadBoardPhotographFromResource(benchmark::State &state)
{
    for (auto _ : state) {
        QImage image = setupctrls::loadJpeg(QStringLiteral(":/settings/board.jpg"));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LoadBoardPhotographFromResource)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
