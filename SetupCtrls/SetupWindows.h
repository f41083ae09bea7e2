#pragma once
// The supporter's three windows, built once in code: the help window with its
// Start button into the board page, the technical-support window, and the
// list of the maker's cards that the driver library finds.

#include <string>

#include "platform/Forms.h"

class TSetupSupporter;
class TRichEdit;
class TLabel;
class TButton;
class TMemo;

class THelpForm : public TForm {
  T_CLASS(THelpForm, TForm)
 public:
  using TForm::TForm;

  TRichEdit* HelpRich = nullptr;
  TLabel* HelpLabel = nullptr;
  TButton* StartButton = nullptr;

  // Hides the window and opens the board picture's first highlight.
  void StartButtonClick(TObject* sender);
};

class TTechForm : public TForm {
  T_CLASS(TTechForm, TForm)
 public:
  using TForm::TForm;

  TMemo* TechMemo = nullptr;
  TButton* CloseButton = nullptr;
};

class TPCIForm : public TForm {
  T_CLASS(TPCIForm, TForm)
 public:
  using TForm::TForm;

  TMemo* PCIMemo = nullptr;
  TButton* CloseButton = nullptr;
};

// The help document (rich text) and the support text of a supporter.
std::string HelpDocument(const TSetupSupporter& supporter);
std::string SupportText(const TSetupSupporter& supporter);

// The help window's scale on a screen of the given size: the smaller of the
// two ratios to 800 by 450, never below 1.
double HelpScaleFactor(int screenWidth, int screenHeight);

// Each builds its window, owned by host, from the supporter's texts.
THelpForm* BuildHelpForm(TSetupSupporter& supporter, TCustomForm* host);
TTechForm* BuildTechForm(TSetupSupporter& supporter, TCustomForm* host);
// Lists the cards, at most 1024 of them (then a last line says the list stops
// there); found tells whether at least one card gave a line.
TPCIForm* BuildPCIForm(TSetupSupporter& supporter, TCustomForm* host, bool& found);
