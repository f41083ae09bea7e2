#pragma once
// Registration of the platform's classes. Each unit builds the tables of its
// classes beside them and registers them here, explicitly.

#include "Published.h"

// Registers the standard controls (labels, buttons, memos, check boxes,
// radio buttons and groups, group boxes, panels, status bars) with their
// published properties.
void RegisterStandardControls();

// Registers the platform's own classes (idempotent): forms, menus and the
// standard controls.
void RegisterPlatformClasses();

// One per unit, each defined at the end of the unit it names.
void RegisterForms();
void RegisterStdCtrls();
void RegisterExtCtrls();
void RegisterComCtrls();
void RegisterMenus();

// The memo's published properties, in published order; `more` publishes a
// descendant's own ones where they stand (a rich edit's PlainText).
void PublishMemo(TPropTable& table, void (*more)(TPropTable&) = nullptr);
