// The clipboard: text the program puts there is what the window system's
// clipboard holds, lines and letters beyond ASCII kept; text put there by
// someone else is read back.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "TestSupport.h"
#include "platform/Clipbrd.h"

TEST(Clipboard, TextGoesToTheWindowSystemsClipboardAndComesBack) {
  const std::string text = "Board \xE2\x80\x94 settings\nSW1  Type 1\n  lever 1 OFF, lever 2 ON\n";
  Clipboard()->SetAsText(text);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(text.c_str()));
  EXPECT_EQ(Clipboard()->AsText(), text);
  EXPECT_TRUE(Clipboard()->HasText());

  QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
  EXPECT_EQ(Clipboard()->AsText(), "from elsewhere");
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(Clipboard()->HasText());
}
