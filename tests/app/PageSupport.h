#pragma once
// What the board page's suites share: the page as the user first sees it, and
// the choices' rules made to report that they ran.

#include <functional>
#include <memory>
#include <string>

#include "app/template.h"

// The page, shown and painted once, as it stands after start-up.
std::unique_ptr<TMainForm> ShownPage();

// Each choice control's click (the option rules) reports the control's name,
// then runs as before.
void ReportChoiceClicks(TMainForm* page, std::function<void(const std::string& name)> report);
