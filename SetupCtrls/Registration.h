#pragma once
// Registers the board-settings components with their published properties,
// so layout descriptions can name them.
void RegisterSetupControls();

// One per unit, each defined at the end of the unit it names, beside the
// table it registers.
void RegisterDipSwitch();
void RegisterRadioPanel();
void RegisterBoardImage();
void RegisterBoardHighlight();
void RegisterSetupSupporter();
