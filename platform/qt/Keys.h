#pragma once
// Keys between Qt and the model: a Qt key with its modifiers as the classic
// shortcut value, and a shortcut as the key sequence a Qt menu shows.

#include <QKeySequence>
#include <Qt>

#include "platform/Menus.h"

// scNone for a key the model has no virtual key for.
TShortCut ShortCutOf(int qtKey, Qt::KeyboardModifiers modifiers);
QKeySequence ToQKeySequence(TShortCut shortCut);
