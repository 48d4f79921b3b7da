#pragma once

#include <QStringList>

class QWidget;

// The controls of `window` that are cut off, one line each ("name: why"): a control
// that reaches past its parent's edge, or that is too small for its text or its frame in
// the window's fonts. Only the form's own controls count, not the inner parts of Qt's
// widgets (scroll bars, headers, viewports).
QStringList clippedControls(const QWidget& window);
