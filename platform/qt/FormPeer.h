#pragma once
// The window of a form: an optional menu bar above a client widget that
// paints through the form's paint path. It reports moves, resizes, state
// changes, activation, close requests and dialog keys to the form.

#include "platform/Forms.h"

class QWidget;
class QMenuBar;
class TMenu;

QWidget* CreateFormWindow(TCustomForm* form);
// The window's client widget, and its menu bar (nullptr while it has none).
QWidget* FormClient(const QWidget* window);
QMenuBar* FormMenuBar(const QWidget* window);
QMenuBar* FormMenuBar(const TCustomForm* form);
// Brings the window's menu bar in line with the menu: made, synced, or
// removed when there is no menu.
void SyncFormMenuBar(QWidget* window, TMenu* menu);
void LayoutFormWindow(QWidget* window);
void ApplyFormWindowFlags(QWidget* window, TFormBorderStyle style, TBorderIcons icons, bool stayOnTop);
