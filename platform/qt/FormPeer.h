#pragma once
// The window of a form: an optional menu bar above a client widget that
// paints through the form's paint path. It reports moves, resizes, state
// changes, activation, close requests and dialog keys to the form.

#include "platform/Forms.h"

class QWidget;
class QMenuBar;

QWidget* CreateFormWindow(TCustomForm* form, QWidget** client);
QMenuBar* CreateFormMenuBar(QWidget* window);
void LayoutFormWindow(QWidget* window, QMenuBar* bar, QWidget* client);
void ApplyFormWindowFlags(QWidget* window, TFormBorderStyle style, TBorderIcons icons, bool stayOnTop);
