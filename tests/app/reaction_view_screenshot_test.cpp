// Pictures of both reaction views with a five-reagent reaction and typed amounts, one reagent in excess.
#include "app/controls/static_link.h"
#include "app/dialogs/about_dlg.h"
#include "app/readable_colour.h"
#include "reaction_view_harness.h"
#include "ui_test_support.h"

#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QStyle>

#include <algorithm>

#include <gtest/gtest.h>

using namespace view_test;
using namespace reaction_view;

namespace {

class ViewPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Retype(Edit(*view1, 0, kMassSlot), "10.0");
        Retype(Edit(*view2, 1, kMassSlot), "20.0");
        QApplication::processEvents();
    }

    // Saves the picture and checks that it holds the whole form.
    static void Save(CQELTView& view, const QString& name) {
        const QString path = test_support::SaveScreenshot(view, name);
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), view.sizeHint() * view.devicePixelRatio());
    }

    ReactionWindows windows{"Cu + HNO3 = Cu(NO3)2 + NO + H2O"};
    CQELTView1* view1 = windows.OpenDefault();
    CQELTView2* view2 = windows.OpenAlternate();
};

TEST_F(ViewPictures, DefaultView) {
    EXPECT_EQ(view1->ProductRowCount(), 3);
    EXPECT_EQ(TextColor(view1->RowControl(0, kMassSlot)), QColor(255, 0, 0));
    Save(*view1, "reaction_view_default");
}

TEST_F(ViewPictures, AlternateView) {
    EXPECT_EQ(Text(*view2, 128, kCoefficientSlot), "3");
    Save(*view2, "reaction_view_alternate");
}

TEST_F(ViewPictures, ManualCoefficientsThatDoNotBalance) {
    QTest::mouseClick(qobject_cast<QAbstractButton*>(view2->GetDlgItem(kManualCoefficientsCheck)),
                      Qt::LeftButton);
    Retype(Edit(*view2, 1, kCoefficientSlot), "6");
    QApplication::processEvents();
    Save(*view1, "reaction_view_default_manual");
    Save(*view2, "reaction_view_alternate_manual");
}

// How well the glyphs of one colour read: the highest contrast against the background among the pixels of the
// area in which the channel (0 red, 1 green, 2 blue) leads the other two. The cores of the glyphs carry the
// pen's colour; their edges blend into the background.
struct Reading {
    int pixels = 0;
    double contrast = 1.0;
};
Reading Measure(const QImage& image, const QRect& area, int channel, const QColor& background) {
    Reading reading;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int value[3] = {pixel.red(), pixel.green(), pixel.blue()};
            if (value[channel] < value[(channel + 1) % 3] + 40 ||
                value[channel] < value[(channel + 2) % 3] + 40)
                continue;
            ++reading.pixels;
            reading.contrast = std::max(reading.contrast, readable::ContrastRatio(pixel, background));
        }
    }
    return reading;
}

QImage Picture(QWidget& widget, const QString& name) {
    return QImage(test_support::SaveScreenshot(widget, name)).convertToFormat(QImage::Format_RGB32);
}

QRect AreaIn(QWidget& picture, QWidget* control) {
    return {control->mapTo(&picture, QPoint(0, 0)), control->size()};
}

// A desktop that switches to a dark palette while the program runs (the Fusion style, light text on faces of
// grey 45-53, the style's own blue links, and grey text in inactive windows as a dark desktop theme has it):
// every coloured text reads on its face at once, 3:1 for the big equation and 4.5:1 for the rest; formulas
// and signs take the palette's text colour, and nothing is drawn in black. A window made inactive and active
// again, with its rows updated meanwhile, shows its boxes as before; back on the light palette the colours
// are the program's own again.
TEST(DarkPalettePicture, ColouredTextReadsOnTheDarkFacesAndFollowsEveryChange) {
    struct Kept {
        QString style = QApplication::style()->name();
        QPalette palette = QApplication::palette();
        ~Kept() {
            QApplication::setStyle(style);
            QApplication::setPalette(palette);
        }
    } kept;
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QPalette light = QApplication::style()->standardPalette();
    const QColor face(53, 53, 53);
    const QColor base(45, 45, 45);
    const QColor text(238, 238, 236);
    QPalette dark = light;
    for (const auto role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, face);
    dark.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, text);
    for (const auto group : {QPalette::Inactive, QPalette::Disabled})
        dark.setColor(group, QPalette::Text, QColor(145, 145, 144));
    QApplication::setPalette(light);

    ReactionWindows windows{"Cu + HNO3 = Cu(NO3)2 + NO + H2O"};
    CQELTView1* view1 = windows.OpenDefault();
    CQELTView2* view2 = windows.OpenAlternate();
    Retype(Edit(*view1, 0, kMassSlot), "10.0");
    Retype(Edit(*view2, 1, kMassSlot), "20.0");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(view2->GetDlgItem(kManualCoefficientsCheck)),
                      Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(windows.doc->IsBalanced());
    ASSERT_TRUE(windows.doc->IsInExcess(0));
    QApplication::setPalette(dark);
    QApplication::processEvents();

    constexpr int kRed = 0, kGreen = 1, kBlue = 2;
    // The band of the equation line, across the whole view.
    const auto band = [&] {
        const SurfaceRect cell = view1->EquationLayout().cells.front().rect;
        const int top = view1->widget()->mapTo(view1, QPoint(0, cell.top)).y();
        const int bottom = view1->widget()->mapTo(view1, QPoint(0, cell.bottom)).y();
        return QRect(0, top, view1->width(), bottom - top);
    };
    // Every row's coefficient box of the alternate view.
    const auto boxes = [&](const QImage& image) {
        Reading all;
        for (const int row : {0, 1, 128, 129, 130}) {
            const Reading box =
                Measure(image, AreaIn(*view2, Edit(*view2, row, kCoefficientSlot)), kBlue, base);
            all = {all.pixels + box.pixels, std::max(all.contrast, box.contrast)};
        }
        return all;
    };
    const auto expectReads = [](const Reading& reading, double wanted, const char* what) {
        EXPECT_GT(reading.pixels, 5) << what;
        EXPECT_GE(reading.contrast, wanted) << what;
    };
    // Pixels of the area at least as light as the palette's text, and black ones.
    const auto count = [](const QImage& image, const QRect& area) {
        std::pair<int, int> lightAndBlack;
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                lightAndBlack.first += pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200;
                lightAndBlack.second += pixel.red() < 20 && pixel.green() < 20 && pixel.blue() < 20;
            }
        }
        return lightAndBlack;
    };

    // Manual coefficients that balance are blue, in the equation and in the coefficient boxes; the amounts
    // in excess red; all without an edit since the switch.
    QImage image = Picture(*view1, "reaction_view_dark_manual");
    ASSERT_FALSE(image.isNull());
    expectReads(Measure(image, band(), kBlue, face), readable::kLargeText,
                "manual coefficients that balance");
    expectReads(Measure(image, AreaIn(*view1, Edit(*view1, 0, kMassSlot)), kRed, base), readable::kNormalText,
                "an amount in excess");
    expectReads(boxes(Picture(*view2, "reaction_view_alternate_dark_manual")), readable::kNormalText,
                "coefficient boxes that balance");
    Retype(Edit(*view2, 1, kCoefficientSlot), "6");
    QApplication::processEvents();
    image = Picture(*view1, "reaction_view_dark_unbalanced");
    expectReads(Measure(image, band(), kRed, face), readable::kLargeText,
                "manual coefficients that do not balance");

    // Automatic coefficients are green.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(view2->GetDlgItem(kManualCoefficientsCheck)),
                      Qt::LeftButton);
    QApplication::processEvents();
    image = Picture(*view1, "reaction_view_dark");
    expectReads(Measure(image, band(), kGreen, face), readable::kLargeText, "automatic coefficients");
    const auto [lightInLine, blackInLine] = count(image, band());
    EXPECT_GT(lightInLine, 100) << "formulas and signs in the palette's text colour";
    EXPECT_EQ(blackInLine, 0) << "nothing drawn in black on the dark face";

    // Another window (the About box) becomes the active one, and the rows are updated meanwhile (as when a
    // dialog changes the element table): active again, an amount box that may be typed in shows the
    // palette's text, not the grey of inactive and disabled text.
    CAboutDlg about;
    about.Create();
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return about.isActiveWindow() && !view1->isActiveWindow(); }));
    windows.doc->UpdateAllViews(nullptr, 0);
    test_support::SaveScreenshot(*view1, "reaction_view_dark_inactive");
    image = Picture(about, "about_dark");
    expectReads(Measure(image, AreaIn(about, about.WebLink()), kBlue, face), readable::kNormalText, "a link");
    windows.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view1->isActiveWindow(); }));
    QLineEdit* usable = Edit(*view1, 1, kMassSlot);
    ASSERT_TRUE(usable->isEnabled());
    EXPECT_EQ(TextColor(usable), text);
    EXPECT_GT(count(Picture(*view1, "reaction_view_dark_active_again"), AreaIn(*view1, usable)).first, 5)
        << "the box's text in the palette's light text colour";

    // Back to the light palette: the red of the excess is the program's own again.
    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(TextColor(Edit(*view1, 0, kMassSlot)), QColor(255, 0, 0));
}

} // namespace
