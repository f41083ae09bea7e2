/*
 * Builds the supporter's help, technical-support and card-list windows in code, and writes their
 * texts. Each builder makes a stay-on-top window owned by the host and places its controls at
 * fixed spots. Automatic sizing then fits the window to those controls, and the controls are
 * anchored afterwards so the text stretches and the button stays at the bottom. The help window
 * gets its rich text from HelpDocument and is enlarged by HelpScaleFactor. The card list asks the
 * driver library for a count and the supporter's OnGetCardString callback for each card's line.
 */
#include "SetupWindows.h"

#include <algorithm>
#include <cmath>

#include "BoardImage.h"
#include "SetupSupporter.h"
#include "driver/JALVEX.h"
#include "platform/ComCtrls.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"

namespace {

constexpr TColor kHelpBackground = 0x00DDDDDD;  // RGB(221, 221, 221)
// The help rich edit and every memo share this width, so all three windows start from one width
// before any scaling.
constexpr int kHelpWidth = 305;
// BuildPCIForm subtracts this from the window width to centre its Close button.
constexpr int kCloseWidth = 73;
// No computer holds this many cards; a library that reports more (up to
// 2^31 - 1) would keep the first idle moment busy for as long as it takes.
constexpr int kMaxListedCards = 1024;

// A blank window of the supporter's: stays above the desktop's windows.
template <class F>
F* NewWindow(TCustomForm* host, const char* name, const std::string& caption) {
  auto* form = new F(host);
  form->SetName(name);
  form->SetCaption(caption);
  form->SetFormStyle(fsStayOnTop);
  return form;
}

// Moves the controls to the top-left corner and makes the client area as
// large as they span: automatic sizing, switched on and at once off.
void FitToControls(TCustomForm* form) {
  form->SetAutoSize(true);
  form->SetAutoSize(false);
}

// Keeps its distance from the bottom; centred at the same fraction of the
// width, since it is anchored to neither side.
void CentreAtBottom(TCustomForm* form, TButton* button) {
  // Works from the client width as it stands now, so callers run it only after the window's width
  // is settled.
  button->SetLeft((form->ClientWidth() - button->Width()) / 2);
  button->SetAnchors({akBottom});
}

TButton* NewButton(TCustomForm* form, const char* name, const char* caption, int left, int top, int width, int height) {
  auto* b = new TButton(form);
  b->SetName(name);
  b->SetParent(form);
  b->SetBounds(left, top, width, height);
  b->SetCaption(caption);
  b->SetTabOrder(0);
  return b;
}

// The Close button of the support and card-list windows: Esc presses it, and
// it hides its window.
TButton* NewCloseButton(TCustomForm* form, TSetupSupporter& supporter, int left) {
  // Top 105 puts the button 8 pixels below a memo from NewMemo, whose box runs from 8 down to 97.
  TButton* close = NewButton(form, "CloseButton", "Close", left, 105, kCloseWidth, 25);
  close->SetCancel(true);
  close->SetOnClick(TNotifyEvent(&supporter, &TSetupSupporter::CloseButtonClick));
  return close;
}

TMemo* NewMemo(TCustomForm* form, const char* name) {
  auto* m = new TMemo(form);
  m->SetName(name);
  m->SetParent(form);
  // Read-only with a vertical scroll bar, since the text may run past the 89-pixel height.
  m->SetBounds(8, 8, kHelpWidth, 89);
  m->SetReadOnly(true);
  m->SetScrollBars(ssVertical);
  return m;
}

}  // namespace

// --- texts -------------------------------------------------------------------

std::string HelpDocument(const TSetupSupporter& s) {
  const std::string crlf = "\r\n";
  // Escaped once for RTF and reused in both the title and the menu hint.
  const std::string card = RtfEscape(s.CardName());
  std::string d;
  // The colour table is indexed from 0, so the cf1, cf2 and cf3 used below pick its second, third
  // and fourth entries, and cf0 its first for body text.
  d += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
       "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
       "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\cf0";
  d += crlf + "\\fs32 {\\b ";
  d += RtfEscape(s.CompanyName);
  d += " ";
  d += card;
  // SeriesWord follows the card name with no space, so any separator must come from SeriesWord
  // itself.
  d += s.SeriesWord();
  d += " Settings Program}\\fs24";
  d += crlf +
       "\\par\\par This program will help you configure the option jumpers and settings associated with this "
       "product. You should have the product in-hand when first using this program.";
  d += crlf + "\\par\\par {\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.";
  d += crlf +
       "\\par\\par {\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
       "optional features of the product family.";
  d += crlf +
       "\\par\\par {\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
       "controlling the hardware device. Run this settings program again once the card is installed. ";
  d += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
       "{\\cf3 calibration circles}.";
  d += crlf +
       "\\par\\par Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
       "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. ";
  d += "You can have all or as many of these popups onscreen at the same time as you desire.";
  // Only multi-port supporters get the note that the one setup shown must be repeated for every
  // option group.
  if (s.MultiPort) {
    d += crlf +
         "\\par\\par {\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
         "configuration options for each port are handled identically; ";
    d += "this program only shows the setup once, but you need to perform this setup for each group of options on "
         "your device.";
  }
  // The menu hint appears only when a card-string callback is set, the same callback BuildPCIForm
  // needs in order to list anything.
  if (s.OnGetCardString) {
    d += crlf + "\\par\\par To see a list of " + card + " cards installed, click \"Display " + card +
         " Cards Installed\" under the File menu.";
  }
  d += "}";
  return d;
}

std::string SupportText(const TSetupSupporter& s) {
  // Plain text for a memo, so unlike HelpDocument nothing is escaped; paragraphs are separated by
  // CRLF pairs.
  return "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
         "the manual. However, some questions require personal assistance, and " +
         s.CompanyName + " stands ready to provide that help. You can call us " + s.CallHow +
         " for any of your product questions.\r\n\r\n"
         "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
         "call, and have the " +
         s.CompanyName + " product manual and Software Master CD at hand.";
}

double HelpScaleFactor(int screenWidth, int screenHeight) {
  // Example: 1366 by 768 gives min(1.707, 1.708) = 1.707; 1920 by 1080 gives 2.4; 640 by 480 gives
  // 0.8, which is raised to 1 so the window never shrinks.
  const double factor = std::min(screenHeight / 450.0, screenWidth / 800.0);
  return factor < 1.0 ? 1.0 : factor;
}

// --- the help window ---------------------------------------------------------

void THelpForm::StartButtonClick(TObject*) {
  Hide();
  // The window the supporter built this one for owns it: the main window.
  auto* main = dynamic_cast<TCustomForm*>(Owner());
  if (!main) return;
  for (int i = 0; i < main->ControlCount(); ++i) {
    TControl* c = main->Controls(i);
    // Only the first board-image child gets the message. If the owner is not a form or holds no
    // board image, the click only hides the window.
    if (!c->InheritsFrom(TBoardImage::StaticClass())) continue;
    c->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
    return;
  }
}

THelpForm* BuildHelpForm(TSetupSupporter& supporter, TCustomForm* host) {
  auto* form = NewWindow<THelpForm>(host, "HelpForm", "Instructions for Settings utility");
  form->SetPosition(poMainFormCenter);

  auto* label = new TLabel(form);
  label->SetName("HelpLabel");
  label->SetParent(form);
  label->SetAlign(alTop);
  label->SetAlignment(taCenter);
  label->SetCaption("How to use this program");
  label->Font()->SetName("Verdana");
  label->Font()->SetSize(12);
  label->Font()->SetStyle({fsBold});
  form->HelpLabel = label;

  auto* rich = new TRichEdit(form);
  rich->SetName("HelpRich");
  rich->SetParent(form);
  rich->SetBounds(0, 24, kHelpWidth, 72);
  rich->SetReadOnly(true);
  rich->SetScrollBars(ssVertical);
  rich->SetColor(kHelpBackground);
  rich->LoadRichText(HelpDocument(supporter));
  form->HelpRich = rich;

  // Placed 16 pixels below the stacked label and rich edit. For example, a 20-pixel label gives 20
  // + 72 + 16 = 108.
  auto* start = NewButton(form, "StartButton", "Start", 0, label->Height() + rich->Height() + 16, 172, 24);
  start->SetDefault(true);
  // Default and Cancel together let both Enter and Esc press Start.
  start->SetCancel(true);
  start->SetOnClick(TNotifyEvent(form, &THelpForm::StartButtonClick));
  form->StartButton = start;

  // The width is fixed to the rich edit's before autosizing. The height is set afterwards to leave
  // 8 pixels below Start.
  form->SetClientWidth(rich->Width());
  FitToControls(form);
  form->SetClientHeight(start->Top() + start->Height() + 8);
  // Anchored only after sizing, so the scaling below enlarges the rich edit with the window while
  // Start is kept centred at the bottom.
  rich->SetAnchors({akLeft, akTop, akRight, akBottom});
  CentreAtBottom(form, start);

  const double factor = HelpScaleFactor(Screen->Width(), Screen->Height());
  // Rounded to the nearest pixel; a 305-pixel client width at factor 2.4 becomes 732.
  form->SetClientSize(static_cast<int>(std::nearbyint(form->ClientWidth() * factor)),
                      static_cast<int>(std::nearbyint(form->ClientHeight() * factor)));
  return form;
}

// --- the technical-support window ------------------------------------------

TTechForm* BuildTechForm(TSetupSupporter& supporter, TCustomForm* host) {
  auto* form = NewWindow<TTechForm>(host, "TechForm", "Technical Support");
  // Where the desktop places new windows, its size kept.
  form->SetPosition(poDefaultPosOnly);

  TMemo* memo = NewMemo(form, "TechMemo");
  memo->SetWordWrap(true);
  memo->Lines()->SetText(SupportText(supporter));
  form->TechMemo = memo;

  // Left 165 is only a starting place; CentreAtBottom recentres the button after FitToControls
  // sets the width.
  TButton* close = NewCloseButton(form, supporter, 165);
  form->CloseButton = close;

  FitToControls(form);
  memo->SetAnchors({akLeft, akTop, akRight, akBottom});
  CentreAtBottom(form, close);
  return form;
}

// --- the card list -----------------------------------------------------------

TPCIForm* BuildPCIForm(TSetupSupporter& supporter, TCustomForm* host, bool& found) {
  const std::string card = supporter.CardName();
  auto* form = NewWindow<TPCIForm>(host, "PCIForm", card + " Cards installed");
  form->SetPosition(poDefaultPosOnly);
  // Shown at once, before the driver library is loaded or asked, so the window is already on
  // screen while the list is gathered.
  form->Show();

  TMemo* memo = NewMemo(form, "PCIMemo");
  memo->Font()->SetName("Tahoma");
  memo->Font()->SetSize(10);
  memo->Font()->SetStyle({fsBold});
  form->PCIMemo = memo;

  // Placed while the window still has its first outer width.
  TButton* close = NewCloseButton(form, supporter, (form->Width() - kCloseWidth) / 2);
  form->CloseButton = close;

  FitToControls(form);
  memo->SetAnchors({akLeft, akTop, akRight, akBottom});
  // Unlike the other two windows, this button is not recentred after fitting; it keeps the left
  // computed from the outer width.
  close->SetAnchors({akBottom});

  // Without a complete driver library there is nothing to ask: no card.
  LoadDriverLibrary();
  // Zero when the library is not ready or has no GetNumCards; a negative count also lists nothing.
  const int n = DriverReady && GetNumCards ? GetNumCards() : 0;
  found = false;
  if (n > 0) {
    memo->Lines()->Clear();
    for (int i = 0; i < std::min(n, kMaxListedCards); ++i) {
      // Without an OnGetCardString callback every line is empty, so a positive count still ends in
      // "No Card Found".
      const std::string line = supporter.OnGetCardString ? supporter.OnGetCardString(&supporter, i) : std::string();
      if (line.empty()) continue;
      memo->Lines()->Add(line);
      found = true;
    }
  }
  // Also reached when the count is positive but every card's line was empty.
  if (!found) memo->Lines()->SetText("No Card Found");
  // Example: a count of 2000 lists the lines of cards 0 to 1023, then says the list stops at 1024
  // while the library reports 2000. This line is added even after "No Card Found".
  if (n > kMaxListedCards)
    memo->Lines()->Add("The list stops here, at " + std::to_string(kMaxListedCards) +
                       " cards; the driver library reports " + std::to_string(n) + ".");
  return form;
}
