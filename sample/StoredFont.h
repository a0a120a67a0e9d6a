#pragma once

#include <QFont>

// "MS Sans Serif", 8 point (11 pixels high) at 96 pixels per inch: the font of both stored
// windows of the sample. Metric-compatible free faces stand in where it is not installed.
QFont storedFont();
