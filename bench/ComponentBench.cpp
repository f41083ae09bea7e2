// Timings of the pieces a user waits for: decoding the photograph, painting a
// DIP switch drawing, opening a highlight's popup the first time and again,
// reading RTF documents into a rich edit's document.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTextDocument>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SetupWindows.h"
#include "SetupCtrls/SwitchSheet.h"
#include "app/BoardSheet.h"
#include "app/template.h"
#include "platform/Forms.h"
#include "platform/Jpeg.h"
#include "platform/StdCtrls.h"
#include "platform/StdRegistration.h"
#include "platform/Streaming.h"
#include "platform/qt/RtfReader.h"

namespace {

std::vector<uint8_t> Photo() {
  std::ifstream in(SETTINGS_SOURCE_DIR "/resources/board.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void BM_DecodePhotograph(benchmark::State& state) {
  const std::vector<uint8_t> data = Photo();
  for (auto _ : state) {
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(data);
    benchmark::DoNotOptimize(jpeg.Width());
  }
  state.SetLabel("600 x 300 progressive JPEG");
}
BENCHMARK(BM_DecodePhotograph)->Unit(benchmark::kMillisecond);

// One paint of the stored wireless switch: both bitmaps redrawn, one copy.
void BM_DipSwitchPaint(benchmark::State& state) {
  TBitmap surface(48, 64);
  TDipSwitch dips(nullptr);
  dips.SetOrientation(otLeft);
  dips.SetNumSwitches(4);
  dips.SetBounds(0, 0, 48, 64);
  dips.SetBinaryValueStr("0101");
  for (auto _ : state) {
    TCanvasBinding bind(dips.Canvas(), &surface.Image(), {0, 0}, Rect(0, 0, 48, 64));
    dips.Paint();
  }
}
BENCHMARK(BM_DipSwitchPaint)->Unit(benchmark::kMicrosecond);

// From the pointer entering a circle to the popup shown and painted.
void OpenAndPaint(TBoardHighlight* h) {
  h->Perform(CM_MOUSEENTER, 0, 0);
  if (TPopupForm* p = h->Popup(); p && p->Peer()) p->Peer()->repaint();
}

void CloseAgain(TBoardHighlight* h) {
  if (h->Popup()) h->Popup()->Close();
  h->Perform(CM_MOUSELEAVE, 0, 0);
}

void BM_PopupFirstOpen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TMainForm>(nullptr);
    page->Show();
    Pump();
    page->Repaint();
    Pump();
    state.ResumeTiming();
    OpenAndPaint(page->StackTypeHighlight);
    state.PauseTiming();
    CloseAgain(page->StackTypeHighlight);
    page.reset();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PopupFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PopupReopen(benchmark::State& state) {
  auto page = std::make_unique<TMainForm>(nullptr);
  page->Show();
  Pump();
  page->Repaint();
  Pump();
  OpenAndPaint(page->StackTypeHighlight);
  CloseAgain(page->StackTypeHighlight);
  Pump();
  for (auto _ : state) {
    OpenAndPaint(page->StackTypeHighlight);
    state.PauseTiming();
    CloseAgain(page->StackTypeHighlight);
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PopupReopen)->Unit(benchmark::kMillisecond)->Iterations(200);

// The supporter's one-time build at the first idle moment: the heading and the
// help and technical-support windows, with the help document read.
void BM_SupporterBuildWindows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TMainForm>(nullptr);
    page->Show();
    Pump();
    state.ResumeTiming();
    page->SetSup->BuildWindows();
    state.PauseTiming();
    page.reset();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SupporterBuildWindows)->Unit(benchmark::kMillisecond)->Iterations(30);

// What the main window's creation adds before the first frame for the switch
// sheet: the stored choices and the four context menus.
void BM_BoardSheetMade(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TMainForm>(nullptr);
    state.ResumeTiming();
    benchmark::DoNotOptimize(new TBoardSheet(page.get()));
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardSheetMade)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The sheet's text, as Copy puts it on the clipboard.
void BM_SheetText(benchmark::State& state) {
  auto page = std::make_unique<TMainForm>(nullptr);
  auto* sheet = new TBoardSheet(page.get());
  for (auto _ : state) benchmark::DoNotOptimize(sheet->Sheet()->Text());
}
BENCHMARK(BM_SheetText)->Unit(benchmark::kMicrosecond);

// The help window's first showing: made visible and painted.
void BM_HelpWindowFirstShow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TMainForm>(nullptr);
    page->Show();
    Pump();
    page->SetSup->BuildWindows();
    state.ResumeTiming();
    page->SetSup->HelpForm->Show();
    page->SetSup->HelpForm->Peer()->repaint();
    state.PauseTiming();
    page.reset();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HelpWindowFirstShow)->Unit(benchmark::kMillisecond)->Iterations(30);

// The help window's document, as this board's supporter composes it.
void BM_ReadHelpRtf(benchmark::State& state) {
  const std::string rtf = HelpDocument(*TMainForm(nullptr).SetSup);
  for (auto _ : state) {
    QTextDocument document;
    ReadRtf(rtf, document);
    benchmark::DoNotOptimize(document.blockCount());
  }
}
BENCHMARK(BM_ReadHelpRtf)->Unit(benchmark::kMicrosecond);

// A long document: paragraphs of formatted runs, characters and hex bytes.
void BM_ReadLongRtf(benchmark::State& state) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}";
  for (int i = 0; i < 10000; ++i)
    rtf += "Some {\\b bold} and {\\cf1 red} text, caf\\'e9 \\u8212? more words here.\\par\r\n";
  rtf += "}";
  for (auto _ : state) {
    QTextDocument document;
    ReadRtf(rtf, document);
    benchmark::DoNotOptimize(document.blockCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtf.size()));
  state.SetLabel("10,000 paragraphs");
}
BENCHMARK(BM_ReadLongRtf)->Unit(benchmark::kMillisecond);
// A document of N distinct fonts, each used once (1024 is the most a document
// may list): the reader's and the document's cost must grow with N, not with
// its square.
std::string ManyFontsRtf(int count) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl";
  for (int i = 0; i < count; ++i) rtf += "{\\f" + std::to_string(i) + " Face" + std::to_string(i) + ";}";
  rtf += "}";
  for (int i = 0; i < count; ++i) rtf += "{\\f" + std::to_string(i) + " word " + std::to_string(i) + "}\\par\n";
  return rtf + "}";
}

void BM_ReadManyFontsRtf(benchmark::State& state) {
  const std::string rtf = ManyFontsRtf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTextDocument document;
    ReadRtf(rtf, document);
    benchmark::DoNotOptimize(document.blockCount());
    if (state.range(1)) benchmark::DoNotOptimize(document.size());  // laid out, as a view shows it
  }
  state.SetLabel(std::to_string(rtf.size() / 1024) + " KiB" + (state.range(1) ? ", laid out" : ""));
}
BENCHMARK(BM_ReadManyFontsRtf)->ArgsProduct({{256, 512, 1024}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

// A layout of N components side by side on a form.
std::string ManyComponents(int count) {
  std::string text = "object Many: TForm\n";
  for (int i = 1; i <= count; ++i)
    text += "  object Label" + std::to_string(i) + ": TLabel\n    Left = " + std::to_string(i % 500) +
            "\n    Caption = 'x'\n  end\n";
  return text + "end\n";
}

// Loading it, and freeing the form again: each must grow with N, not with its
// square.
void BM_LoadManyComponents(benchmark::State& state) {
  RegisterPlatformClasses();
  const std::string text = ManyComponents(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto form = std::make_unique<TForm>(nullptr);
    LoadLayout(form.get(), text);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadManyComponents)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FreeManyComponents(benchmark::State& state) {
  RegisterPlatformClasses();
  const std::string text = ManyComponents(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm>(nullptr);
    LoadLayout(form.get(), text);
    state.ResumeTiming();
    form.reset();
  }
}
BENCHMARK(BM_FreeManyComponents)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Lines added one by one to a shown memo, as the card list adds its cards:
// each must cost the same at any length.
void BM_MemoAddLines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 320, 160);
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(0, 0, 305, 89);
    memo->SetScrollBars(ssVertical);
    form->Show();
    Pump();
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) memo->Lines()->Add("Card " + std::to_string(i) + ": PCIe/104 carrier, slot 1");
    state.PauseTiming();
    benchmark::DoNotOptimize(memo->Text().size());
    form.reset();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MemoAddLines)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  InitPlatform(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DonePlatform();
  return 0;
}
