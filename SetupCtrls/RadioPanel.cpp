/*
 * Sets up the settings panel hidden and at its default size, keeps its description lines in a
 * string list of its own, and publishes its properties so layout descriptions can set them. The
 * anchors it uses change only once a popup has taken it over.
 */
#include "RadioPanel.h"

#include "Registration.h"
#include "platform/Published.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner) {
  // The live anchors and the ones kept for the popup both start at left and top, so the panel
  // holds still on its first window.
  SetAnchors({akLeft, akTop});
  FFinalAnchors = {akLeft, akTop};
  FInPopup = false;
  // Naming the panel leaves its caption empty.
  SetControlStyle(ControlStyle() - csSetCaption);
  FRadioEnabled = false;
  SetBevelOuter(bvNone);
  // A popup that takes the panel uses this 194 by 100 size and the memo height of 58 for its
  // client area.
  SetHeight(100);
  SetWidth(194);
  FLines = std::make_unique<TStringList>();
  FMemoHeight = 58;
  // It stays hidden until a popup takes it and shows it.
  SetVisible(false);
}

TRadioPanel::~TRadioPanel() { FLines.reset(); }

void TRadioPanel::SetLines(TStrings* value) { FLines->Assign(value); }

void TRadioPanel::SetFinalAnchors(TAnchors value) {
  FFinalAnchors = value;
  // Before a popup takes the panel, only the stored value changes and the live anchors stay left
  // and top.
  if (FInPopup) SetAnchors(value);
}

const TPropTable& RadioPanelProperties() {
  // The table is built once, on the first call, on top of the general control properties.
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using R = TRadioPanel;
    TPublisher<R>(t)
        .Bool("RadioEnabled", &R::RadioEnabled, &R::SetRadioEnabled)
        .Strings("Lines", &R::Lines, &R::SetLines)
        .Integer("MemoHeight", &R::MemoHeight, &R::SetMemoHeight)
        .Standard("Align")
        .Set("FinalAnchors", AnchorNames(), &R::FinalAnchors, &R::SetFinalAnchors)
        .Enum("BevelInner", BevelCutNames(), &R::BevelInner, &R::SetBevelInner)
        .Enum("BevelOuter", BevelCutNames(), &R::BevelOuter, &R::SetBevelOuter)
        .Integer("BevelWidth", &R::BevelWidth, &R::SetBevelWidth)
        .Standard("BiDiMode", "BorderWidth")
        .Enum("BorderStyle", PanelBorderStyleNames(), &R::BorderStyle, &R::SetBorderStyle)
        .Standard("Color", kConstraints, "Ctl3D", "Enabled", "FullRepaint", kParentSwitches, "PopupMenu", "ShowHint",
                  kTabbing, "Visible")
        .Event("OnRadioChange", &R::SetOnRadioChange)
        .Event("OnActivate", &R::SetOnActivate)
        .Event("OnDeactivate", &R::SetOnDeactivate)
        .Standard("OnCanResize", "OnClick", "OnConstrainedResize", "OnDblClick", kFocusEvents, kMouseEvents,
                  "OnResize");
    return t;
  }();
  return table;
}

void RegisterRadioPanel() { RegisterComponent<TRadioPanel>(RadioPanelProperties()); }
