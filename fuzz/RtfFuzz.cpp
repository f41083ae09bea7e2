// The RTF reader of rich edits: any bytes go into a fresh text document and
// into the lines a rich edit holds, without a crash, a hang or a sanitizer
// report, and a rich edit loaded with them keeps those lines; a document the
// reader refuses (more fonts than any real one) leaves the rich edit's lines
// as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QTextDocument>

#include "FuzzSupport.h"
#include "platform/ComCtrls.h"
#include "platform/qt/RtfReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  QTextDocument document;
  bool refused = false;
  try {
    ReadRtf(rtf, document);
  } catch (const EReadError&) {
    refused = true;
  }
  if (document.blockCount() < 1) std::abort();
  if (!IsRtf(rtf)) return 0;
  TRichEdit edit(nullptr);
  if (refused) {
    edit.Lines()->SetText("kept");
    try {
      edit.LoadRichText(rtf);
      std::abort();
    } catch (const EReadError&) {
    }
    if (edit.Lines()->Text() != "kept\r\n") std::abort();
    return 0;
  }
  edit.LoadRichText(rtf);
  // The model's lines are the document's text, split as lines are.
  TStringList expected;
  expected.SetText(RtfPlainText(rtf));
  if (edit.Lines()->Join("\n") != expected.Join("\n")) std::abort();
  return 0;
}
