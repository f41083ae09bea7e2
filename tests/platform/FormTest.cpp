// Forms: outer and client geometry, the window that shows them, position
// rules, closing, activation, fitting to the controls, focus on opening.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QWidget>
#include <memory>

#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/qt/FormPeer.h"

struct GeometryCase {
  TFormBorderStyle style;
  bool menu;
  int clientWidth, clientHeight;  // of an 812 x 740 form
};

TEST(FormGeometry, ClientSizeExcludesFrameCaptionAndMenuBar) {
  const GeometryCase cases[] = {
      {bsSizeable, true, 796, 681},    {bsSizeable, false, 796, 701}, {bsSizeToolWin, false, 796, 707},
      {bsToolWindow, false, 806, 717}, {bsSingle, false, 806, 711},   {bsDialog, true, 806, 691},
      {bsNone, false, 812, 740},
  };
  for (const GeometryCase& c : cases) {
    TForm form(nullptr);
    TMainMenu menu(nullptr);
    form.SetBorderStyle(c.style);
    if (c.menu) form.SetMenu(&menu);
    form.SetBounds(307, 94, 812, 740);
    EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.style;
    EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.style;
    // Setting the client size comes back to the same outer size.
    form.SetClientWidth(c.clientWidth);
    form.SetClientHeight(c.clientHeight);
    EXPECT_EQ(form.Width(), 812);
    EXPECT_EQ(form.Height(), 740);
    form.SetMenu(nullptr);
  }
}

TEST(FormGeometry, TheWindowShowsTheClientAreaWhereTheFrameMetricsPutIt) {
  TForm form(nullptr);
  TMainMenu menu(nullptr);
  auto* file = new TMenuItem(&menu);
  file->SetCaption("&File");
  menu.Items()->Add(file);
  form.SetMenu(&menu);
  form.SetPosition(poDesigned);
  form.SetBounds(50, 60, 400, 300);
  form.Show();
  PumpEvents();
  QWidget* w = form.Peer();
  ASSERT_NE(w, nullptr);
  // Client 384 x 241 below a 20-pixel menu bar, at 8 + 23 from the top.
  EXPECT_EQ(w->geometry(), QRect(58, 91, 384, 241 + MenuBarHeight));
  EXPECT_EQ(form.ClientOrigin(), (TPoint{58, 111}));
  EXPECT_EQ(form.ChildContainer()->geometry(), QRect(0, MenuBarHeight, 384, 241));
  ASSERT_NE(FormMenuBar(&form), nullptr);
  EXPECT_EQ(FormMenuBar(&form)->height(), MenuBarHeight);
  // The window manager (here: code) resizing the window updates the model.
  w->resize(500, 400);
  PumpEvents();
  EXPECT_EQ(form.ClientWidth(), 500);
  EXPECT_EQ(form.ClientHeight(), 400 - MenuBarHeight);
  EXPECT_EQ(form.Width(), 516);
}

TEST(FormGeometry, AFormLetsGoOfAMenuItDoesNotOwnWhenTheMenuEnds) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* menu = new TMainMenu(nullptr);
  auto* file = new TMenuItem(menu);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  form.SetMenu(menu);
  form.Show();
  PumpEvents();
  ASSERT_NE(FormMenuBar(&form), nullptr);
  const int withMenu = form.ClientHeight();
  delete menu;
  EXPECT_EQ(form.Menu(), nullptr);
  EXPECT_EQ(FormMenuBar(&form), nullptr);
  // The outer size stays; the client area takes back the menu bar's room.
  EXPECT_EQ(form.Height(), 300);
  EXPECT_EQ(form.ClientHeight(), withMenu + MenuBarHeight);
  // A form given another menu and then freed leaves that menu whole.
  TMainMenu other(nullptr);
  {
    TForm second(nullptr);
    second.SetMenu(&other);
  }
  other.Items()->Add(new TMenuItem(&other));
  EXPECT_EQ(other.Items()->Count(), 1);
}

TEST(FormGeometry, MinimumSizeLimitsTheUsersResizing) {
  TForm form(nullptr);
  form.SetBorderStyle(bsSizeToolWin);
  form.SetBounds(10, 10, 240, 262);
  form.Constraints()->SetMinWidth(240);
  form.Constraints()->SetMinHeight(262);
  form.Show();
  PumpEvents();
  EXPECT_EQ(form.Peer()->minimumSize(), QSize(240 - 16, 262 - 16 - 17));
  form.SetBounds(10, 10, 100, 100);
  EXPECT_EQ(form.Width(), 240);
  EXPECT_EQ(form.Height(), 262);
}

TEST(FormPosition, CentredOnTheScreenOrOverTheMainForm) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.SetPosition(poScreenCenter);
  form.Show();
  EXPECT_EQ(form.Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(form.Top(), (Screen->Height() - 200) / 2);
  // Shown again after a move, it stays where it was put.
  form.Hide();
  form.SetBounds(5, 6, 300, 200);
  form.Show();
  EXPECT_EQ(form.Left(), 5);
}

TEST(FormClose, TheCloseActionDecides) {
  TForm form(nullptr);
  form.Show();
  PumpEvents();
  TCloseAction next = caHide;
  int closes = 0;
  form.SetOnClose(TCloseEvent::Lambda([&](TObject* sender, TCloseAction& action) {
    EXPECT_EQ(sender, &form);
    EXPECT_EQ(action, caHide);
    action = next;
    ++closes;
  }));
  next = caNone;
  form.Close();
  EXPECT_TRUE(form.Visible());
  next = caHide;
  form.Close();
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Peer()->isVisible());
  EXPECT_EQ(closes, 2);
  // The close box goes through the same sequence.
  form.Show();
  PumpEvents();
  form.Peer()->close();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(closes, 3);
}

TEST(FormClose, CaFreeReleasesTheFormAfterTheEventsInProgress) {
  auto* form = new TForm(Application);
  form->SetName("Releasable");
  form->Show();
  form->SetOnClose(TCloseEvent::Lambda([](TObject*, TCloseAction& a) { a = caFree; }));
  form->Close();
  EXPECT_NE(Application->FindComponent("Releasable"), nullptr);
  PumpEvents();
  EXPECT_EQ(Application->FindComponent("Releasable"), nullptr);
}

TEST(FormActivation, ShowingAnotherFormMovesActivation) {
  std::vector<std::string> log;
  auto track = [&log](TForm& f, const std::string& name) {
    f.SetOnActivate(TNotifyEvent::Lambda([&log, name](TObject*) { log.push_back(name + " on"); }));
    f.SetOnDeactivate(TNotifyEvent::Lambda([&log, name](TObject*) { log.push_back(name + " off"); }));
  };
  TForm a(nullptr), b(nullptr);
  track(a, "a");
  track(b, "b");
  a.Show();
  PumpEvents();
  ASSERT_EQ(log, (std::vector<std::string>{"a on"}));
  EXPECT_TRUE(a.Active());
  EXPECT_EQ(Screen->ActiveForm(), &a);
  b.SetBounds(500, 500, 200, 100);
  b.Show();
  PumpEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a on", "a off", "b on"}));
  EXPECT_EQ(Screen->ActiveForm(), &b);
}

TEST(ScreenForms, ListsOpenFormsAndFindsTheControlUnderThePointer) {
  const int before = Screen->FormCount();
  auto top = std::make_unique<TForm>(nullptr);
  top->SetFormStyle(fsStayOnTop);
  auto plain = std::make_unique<TForm>(nullptr);
  EXPECT_EQ(Screen->FormCount(), before + 2);
  plain->SetPosition(poDesigned);
  top->SetPosition(poDesigned);
  plain->SetBounds(0, 0, 400, 400);
  top->SetBounds(100, 100, 100, 100);
  plain->Show();
  top->Show();
  plain->Show();  // plain was shown last, yet the stay-on-top form lies above it
  PumpEvents();
  EXPECT_EQ(Screen->ControlAtScreen({150, 150}), top.get());
  EXPECT_EQ(Screen->ControlAtScreen({50, 50}), plain.get());
  EXPECT_EQ(Screen->ControlAtScreen({2000, 50}), nullptr);
  top.reset();
  EXPECT_EQ(Screen->FormCount(), before + 1);
}

TEST(FormAutoSize, FittingMovesTheControlsToTheCornerAndTakesTheSpaceTheySpan) {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetBounds(8, 8, 305, 89);
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(165, 105, 73, 25);
  auto* hidden = new TButton(form.get());
  hidden->SetParent(form.get());
  hidden->SetBounds(500, 500, 10, 10);
  hidden->SetVisible(false);

  form->SetAutoSize(true);
  form->SetAutoSize(false);
  EXPECT_EQ(memo->BoundsRect(), Rect(0, 0, 305, 89));
  EXPECT_EQ(button->BoundsRect(), Rect(157, 97, 157 + 73, 97 + 25));
  EXPECT_EQ(hidden->BoundsRect(), Rect(500, 500, 510, 510));
  EXPECT_EQ(form->ClientWidth(), 305);
  EXPECT_EQ(form->ClientHeight(), 122);
  // Switched off again, the window stays resizable.
  form->SetClientSize(400, 300);
  EXPECT_EQ(form->ClientWidth(), 400);
}

TEST(FormFocus, AnOpeningWindowFocusesItsFirstTabStopOrItsActiveControl) {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  auto* first = new TButton(form.get());
  first->SetParent(form.get());
  auto* second = new TButton(form.get());
  second->SetParent(form.get());
  second->SetTabOrder(0);
  form->Show();
  PumpEvents();
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_EQ(form->Peer()->focusWidget(), second->Peer());

  form->SetActiveControl(first);
  form->Hide();
  form->Show();
  PumpEvents();
  EXPECT_EQ(form->Peer()->focusWidget(), first->Peer());
}

// --- where windows stand on the screen ------------------------------------------

TEST(FormPosition, WindowsAreKeptWithinTheScreensAreaForWindows) {
  const struct {
    TRect window, area;
    bool shrink;
    TRect kept;
  } cases[] = {
      {Bounds(100, 100, 300, 200), Bounds(0, 0, 1024, 768), false, Bounds(100, 100, 300, 200)},
      // past the right and bottom edges: moved back, size kept
      {Bounds(307, 94, 812, 740), Bounds(0, 0, 1024, 768), false, Bounds(212, 28, 812, 740)},
      {Bounds(-40, -9, 300, 200), Bounds(0, 0, 1024, 768), false, Bounds(0, 0, 300, 200)},
      // larger than the area: its left and top edges on the area's, or made to fit
      {Bounds(307, 94, 812, 740), Bounds(0, 0, 640, 480), false, Bounds(0, 0, 812, 740)},
      {Bounds(307, 94, 812, 740), Bounds(0, 0, 640, 480), true, Bounds(0, 0, 640, 480)},
      // a panel above the area
      {Bounds(10, 5, 300, 200), Bounds(0, 30, 1024, 738), false, Bounds(10, 30, 300, 200)},
      // no screen at all (no monitor output active): never at a negative place
      {Bounds(668, 66, 240, 262), Bounds(0, 0, 0, 0), false, Bounds(0, 0, 240, 262)},
      {Bounds(668, 66, 240, 262), Bounds(0, 0, 0, 0), true, Bounds(0, 0, 240, 262)},
  };
  for (const auto& c : cases) {
    const TRect kept = KeepWithinArea(c.window, c.area, c.shrink);
    EXPECT_EQ(kept, c.kept) << c.window.Left << "," << c.window.Top << " in " << c.area.Width() << "x"
                            << c.area.Height() << (c.shrink ? " shrinking" : "");
  }
}

TEST(FormPosition, AWindowFirstStandsWithinTheScreenAndComesBackFromMaximisedThere) {
  const TRect area = Screen->WorkAreaRect();
  ASSERT_EQ(area, Bounds(0, 0, 1280, 1024));
  TForm form(nullptr);
  form.SetPosition(poDesigned);
  form.SetBounds(307, 94, 1400, 1100);
  form.SetWindowState(wsMaximized);
  form.Show();
  PumpEvents();
  form.SetWindowState(wsNormal);
  PumpEvents();
  EXPECT_EQ(form.BoundsRect(), area);
  EXPECT_EQ(form.Peer()->geometry(), QRect(8, 31, 1280 - 16, 1024 - 39));
  // A window that is not sizeable keeps its size, moved to the corner.
  TForm fixed(nullptr);
  fixed.SetPosition(poDesigned);
  fixed.SetBorderStyle(bsSingle);
  fixed.SetBounds(900, 900, 1400, 300);
  fixed.Show();
  EXPECT_EQ(fixed.BoundsRect(), Bounds(0, 1024 - 300, 1400, 300));
}

TEST(FormPosition, TheWindowSystemPlacesAWindowOfTheDefaultPositionTheFirstTime) {
  TForm placed(nullptr), designed(nullptr);
  for (TForm* f : {&placed, &designed}) {
    f->HandleNeeded();  // made before it is shown: its size reaches the window at once
    f->SetBounds(200, 150, 300, 200);
    f->Show();
    PumpEvents();
  }
  designed.SetPosition(poDesigned);
  designed.Hide();
  designed.SetBounds(210, 160, 300, 200);
  designed.Show();
  PumpEvents();
  EXPECT_EQ(placed.Position(), poDefaultPosOnly);
  // Qt gives the window manager a place only for a window that code moved.
  EXPECT_FALSE(placed.Peer()->testAttribute(Qt::WA_Moved));
  EXPECT_EQ(placed.Peer()->size(), QSize(300 - 16, 200 - 39));
  EXPECT_TRUE(designed.Peer()->testAttribute(Qt::WA_Moved));
  EXPECT_EQ(designed.Peer()->geometry().topLeft(), QPoint(218, 191));
  // Once placed, the window keeps the place it has when shown again.
  const TRect where = placed.BoundsRect();
  placed.Hide();
  placed.Show();
  PumpEvents();
  EXPECT_EQ(placed.BoundsRect(), where);
}

TEST(FormPosition, ACentredWindowFollowsALateMaximiseOfItsOwnerUntilItIsMoved) {
  TForm owner(nullptr);
  owner.SetPosition(poDesigned);
  owner.SetBounds(307, 94, 812, 740);
  owner.Show();
  auto* help = new TForm(&owner);
  help->SetPosition(poOwnerFormCenter);
  help->SetBounds(0, 0, 406, 217);
  help->Show();
  PumpEvents();
  EXPECT_EQ(help->BoundsRect(), Bounds(307 + 203, 94 + 261, 406, 217));
  // The window manager maximises the owner only now.
  owner.SetBounds(-8, -8, 1296, 1040);
  EXPECT_EQ(help->BoundsRect(), Bounds(-8 + 445, -8 + 411, 406, 217));
  // Hidden and shown again it still follows; moved by the user it stays.
  help->Hide();
  owner.SetBounds(0, 0, 800, 600);
  EXPECT_EQ(help->BoundsRect(), Bounds(197, 191, 406, 217));
  help->Show();
  help->SetBounds(20, 30, 406, 217);
  owner.SetBounds(-8, -8, 1296, 1040);
  EXPECT_EQ(help->BoundsRect(), Bounds(20, 30, 406, 217));
}

TEST(FormPosition, ACentredWindowIsKeptOnTheScreen) {
  TForm owner(nullptr);
  owner.SetPosition(poDesigned);
  owner.SetBounds(1100, 900, 812, 740);  // mostly off the 1280 x 1024 screen
  auto* centred = new TForm(&owner);
  centred->SetPosition(poOwnerFormCenter);
  centred->SetBounds(0, 0, 406, 217);
  centred->Show();
  EXPECT_EQ(centred->BoundsRect(), Bounds(1280 - 406, 1024 - 217, 406, 217));
}

TEST(FormPosition, AHiddenWindowKeepsItsPlaceWhateverTheWindowSystemReports) {
  TForm form(nullptr);
  form.SetPosition(poDesigned);
  form.SetBounds(100, 120, 300, 200);
  form.Show();
  PumpEvents();
  form.Hide();
  // A window manager that takes its frame off a hidden window reports the
  // window where the frame stood.
  form.PeerWindowMoved(108, 128, true);
  form.Peer()->move(108, 128);
  EXPECT_EQ(form.BoundsRect(), Bounds(100, 120, 300, 200));
  form.Show();
  PumpEvents();
  EXPECT_EQ(form.BoundsRect(), Bounds(100, 120, 300, 200));
  EXPECT_EQ(form.Peer()->geometry().topLeft(), QPoint(108, 151));
}

// --- minimised windows ---------------------------------------------------------

TEST(FormWindowState, AMinimisedWindowComesBackWhenShownOrFocusedInTheStateItHad) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  form.SetPosition(poDesigned);
  form.SetBounds(100, 100, 300, 200);
  auto minimise = [&form] {
    form.Peer()->showMinimized();  // the window manager's minimise
    PumpEvents();
    ASSERT_EQ(form.WindowState(), wsMinimized);
  };
  form.Show();
  PumpEvents();
  minimise();
  form.Show();
  EXPECT_EQ(form.WindowState(), wsNormal);
  EXPECT_FALSE(form.Peer()->isMinimized());

  form.SetWindowState(wsMaximized);
  PumpEvents();
  minimise();
  button->SetFocus();
  EXPECT_EQ(form.WindowState(), wsMaximized);
  EXPECT_TRUE(form.Peer()->isMaximized());

  // Hidden while minimised, it comes back shown.
  minimise();
  form.Hide();
  form.Show();
  PumpEvents();
  EXPECT_EQ(form.WindowState(), wsMaximized);
  EXPECT_TRUE(form.Peer()->isMaximized());

  // Set minimised by code, a window still shows as it is told to.
  TForm minimised(nullptr);
  minimised.SetWindowState(wsMinimized);
  minimised.SetVisible(true);
  PumpEvents();
  EXPECT_TRUE(minimised.Peer()->isMinimized());
}

TEST(FormWindowState, AMinimisedWindowIsNotUnderThePointer) {
  TForm below(nullptr), above(nullptr);
  for (TForm* f : {&below, &above}) {
    f->SetPosition(poDesigned);
    f->SetBounds(100, 100, 300, 200);
  }
  above.SetFormStyle(fsStayOnTop);
  below.Show();
  above.Show();
  PumpEvents();
  EXPECT_EQ(Screen->ControlAtScreen({150, 150}), &above);
  above.Peer()->showMinimized();
  PumpEvents();
  EXPECT_EQ(Screen->ControlAtScreen({150, 150}), &below);
}
