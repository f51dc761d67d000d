// SPDX-License-Identifier: GPL-3.0-or-later
// The window's face under Wine: a sans serif face the system has, of the size
// and weight asked for; the application's face left alone elsewhere.
#include "ui/common/wine.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <algorithm>

using namespace tavo;

namespace {

const QStringList SansFamilies{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Arial")};

class WineFontsTest : public QObject {
    Q_OBJECT

private slots:
    void aFaceTheSystemLacksIsDrawnByASansSerifFaceItHas()
    {
        const QStringList present = QFontDatabase::families();
        const bool any = std::any_of(SansFamilies.begin(), SansFamilies.end(),
                                     [&](const QString& family) { return present.contains(family); });
        if (!any)
            QSKIP("none of the sans serif faces is installed here");
        QFont missing(QStringLiteral("MS Shell Dlg 2 of no system"), 11, QFont::Bold);
        const QFont sans = ui::SansSerifLike(missing);
        const QString drawnBy = QFontInfo(sans).family();
        QVERIFY2(SansFamilies.contains(drawnBy), qPrintable(drawnBy));
        QVERIFY(present.contains(drawnBy));
        QCOMPARE(sans.pointSize(), 11);
        QCOMPARE(sans.weight(), QFont::Bold);
    }

    void theApplicationsFaceStaysOutsideWine()
    {
        QVERIFY(!ui::RunsUnderWine());
        const QFont before = QApplication::font();
        ui::UseSansSerifUnderWine();
        QCOMPARE(QApplication::font(), before);
    }
};

} // namespace

QTEST_MAIN(WineFontsTest)
#include "wine_fonts_test.moc"
