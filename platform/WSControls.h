#pragma once
// What a windowed control asks of the window system: a peer made, adopted,
// moved between parents and let go; its bounds, enabled state, font, focus
// policy and visibility; stacking, focus and the tab chain; invalidation; and
// the few drawing steps of the paint path that need the window system's own
// painter. The model calls this; the Qt implementation (qt/QtWSControls.cpp)
// is the only side that knows Qt.

#include <functional>
#include <vector>

#include "Graphics.h"
#include "WSHandles.h"

class TWinControl;

class TWSControls {
 public:
  virtual ~TWSControls() = default;

  // --- peers -----------------------------------------------------------------
  // The custom-painted peer of a control that has no native widget.
  virtual TWSWidget* CreatePeer(TWinControl* control, TWSWidget* parent) = 0;
  // Binds a new peer to its control: input reaches the control (through a
  // filter for native peers) and the control hears when the peer is gone.
  virtual void AdoptPeer(TWinControl* control, TWSWidget* peer) = 0;
  // Unbinds the peer from its control and frees it.
  virtual void ReleasePeer(TWSWidget* peer) = 0;
  // Moves the peer into the widget that hosts its parent's children
  // (nullptr: a window of its own).
  virtual void SetParent(TWinControl* control, TWSWidget* container) = 0;

  // --- state -------------------------------------------------------------------
  // Bounds in the parent's client coordinates. A peer that is painting takes
  // them once its paint is over.
  virtual void SetBounds(TWinControl* control, const TRect& bounds) = 0;
  virtual void SetEnabled(TWinControl* control, bool enabled) = 0;
  virtual void SetFont(TWinControl* control, const TFont& font) = 0;
  // Tab stops take the focus by Tab and click, other controls by click only.
  virtual void SetTabStop(TWinControl* control, bool tabStop) = 0;
  virtual void SetVisible(TWinControl* control, bool visible) = 0;
  virtual bool IsVisible(const TWinControl* control) = 0;

  // --- stacking and focus --------------------------------------------------------
  virtual void BringToFront(TWinControl* control) = 0;
  virtual void SendToBack(TWinControl* control) = 0;
  // Activates the control's window when it is shown, and focuses the control;
  // the user did not choose the place, so the focus is marked.
  virtual void SetFocus(TWinControl* control) = 0;
  virtual bool Focused(const TWinControl* control) = 0;
  // Focused, and its window shows where the focus is: the user moved it by
  // keyboard there, or the program put it there (SetFocus marks it).
  virtual bool FocusMarked(const TWinControl* control) = 0;
  // Tab moves through these controls in this order, within each window;
  // controls without a peer or that take no focus are passed over.
  virtual void SetTabOrder(const std::vector<TWinControl*>& chain) = 0;

  // --- painting (on the child container) ---------------------------------------
  virtual void Invalidate(TWinControl* control) = 0;
  virtual void InvalidateRect(TWinControl* control, const TRect& r) = 0;
  // Paints what is invalid now.
  virtual void Update(TWinControl* control) = 0;
  // Fills a rectangle of a back buffer (buffer coordinates) with a colour.
  virtual void FillRect(TWSImage& buffer, const TRect& r, TColor color) = 0;
  // A native peer draws itself, with its children, into target at at.
  virtual void RenderPeer(TWinControl* control, TWSImage& target, TPoint at) = 0;
  // Composes a layer of the given size at the target's pixel ratio, filled
  // with background, lets paint draw on it, and draws the layer into target
  // at at. paint is told where the layer's (0, 0) lies in the control's
  // coordinates: the layer may start a little above and left of the control,
  // so the control lands on the target's own device grid.
  virtual void RenderLayer(TWSImage& target, TPoint at, int width, int height, TColor background,
                           const std::function<void(TWSImage& layer, TPoint origin)>& paint) = 0;
};

TWSControls& WSControls();
