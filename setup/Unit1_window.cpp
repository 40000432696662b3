// The wizard window's controls: a 500 x 362 client area, the page area above a
// 2-pixel line at y = 314 and the three buttons below it.
#include "setup/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBrowser>

namespace {

// Creates a widget under parent, which owns it from then on. It sets the object name and places
// the widget at fixed pixel coordinates. Every control in this window is made this way.
template <class T>
T* make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Labels wrap and sit at the top left, so longer texts grow downward within their box.
QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* l = make<QLabel>(parent, name, x, y, w, h);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A frame painted white; autoFillBackground is needed for the palette's Window colour to be drawn
// at all.
QFrame* whitePanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = make<QFrame>(parent, name, x, y, w, h);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    return panel;
}

// A picture stretched to w x h at the parent's origin, so the page texts are laid over it.
QLabel* picture(QWidget* parent, const char* name, int w, int h) {
    auto* l = make<QLabel>(parent, name, 0, 0, w, h);
    l->setScaledContents(true);
    return l;
}

// Returns a bold copy of f. A size of 0 or less keeps f's own size, as Text1 uses.
QFont boldFont(QFont f, int points) {
    f.setBold(true);
    if (points > 0) f.setPointSize(points);
    return f;
}

// A label with a folder icon in front of it.
QLabel* iconLabel(QWidget* parent, const char* name, const char* iconName) {
    // The 32 x 32 icon belongs to parent and is not returned; only the label beside it, from x =
    // 68, is kept by the caller.
    auto* icon = make<QLabel>(parent, iconName, 24, 4, 32, 32);
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    return label(parent, name, 68, 10, 408, 30);
}

}  // namespace

// Builds every control once, with fixed geometry, in a window that cannot be resized. Panel1 and
// Panel2 cover the same 500 x 314 area, and ShowPage shows at most one of them.
void TForm1::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(500, 362);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // Language, welcome and finish pages: one picture over the whole page area.
    Panel1 = whitePanel(this, "Panel1", 0, 0, 500, 314);
    // Image1 fills Panel1. The texts start at x = 178, which leaves the left 178 pixels of the
    // picture uncovered.
    Image1 = picture(Panel1, "Image1", 500, 314);
    Label1 = label(Panel1, "Label1", 178, 16, 308, 44);
    Label1->setFont(boldFont(font(), 10));
    Label2 = label(Panel1, "Label2", 178, 68, 308, 110);
    ComboLng = make<QComboBox>(Panel1, "ComboLng", 178, 110, 308, 21);
    // The three finish check boxes and RadioGroup1 share the area that starts at y = 184.
    CheckLaunchFile = make<QCheckBox>(Panel1, "CheckLaunchFile", 178, 184, 308, 17);
    CheckViewReadme = make<QCheckBox>(Panel1, "CheckViewReadme", 178, 208, 308, 17);
    CheckCustomRun = make<QCheckBox>(Panel1, "CheckCustomRun", 178, 232, 308, 17);
    RadioGroup1 = make<QGroupBox>(Panel1, "RadioGroup1", 178, 184, 308, 72);
    RadioRestartNow = make<QRadioButton>(RadioGroup1, "RadioRestartNow", 12, 20, 290, 17);
    RadioRestartLater = make<QRadioButton>(RadioGroup1, "RadioRestartLater", 12, 44, 290, 17);
    // "Restart now" is the default choice.
    RadioRestartNow->setChecked(true);

    // The inner pages: a header band with its picture, then one content panel.
    Panel2 = make<QFrame>(this, "Panel2", 0, 0, 500, 314);
    // The header band is 58 pixels tall, with a 2-pixel line at y = 58; the content panels start
    // at y = 65.
    QFrame* header = whitePanel(Panel2, "Header", 0, 0, 500, 58);
    Image2 = picture(header, "Image2", 500, 58);
    Text1 = label(header, "Text1", 20, 10, 400, 17);
    Text1->setFont(boldFont(font(), 0));
    Text2 = label(header, "Text2", 32, 28, 390, 28);
    auto* headerLine = make<QFrame>(Panel2, "HeaderLine", 0, 58, 500, 2);
    headerLine->setFrameShape(QFrame::HLine);
    headerLine->setFrameShadow(QFrame::Sunken);
    buildContentPanels(Panel2);

    auto* line = make<QFrame>(this, "Bevel1", 0, 314, 500, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Back and Next touch (256 + 75 = 331). Cancel ends Next's row with a gap: Next ends at 406
    // and Cancel starts at 415.
    BtnBack = make<QPushButton>(this, "BtnBack", 256, 327, 75, 23);
    BtnNext = make<QPushButton>(this, "BtnNext", 331, 327, 75, 23);
    BtnCancel = make<QPushButton>(this, "BtnCancel", 415, 327, 75, 23);
    // Enter acts on Next only where the design says so (the language list and the destination).
    for (QPushButton* b : {BtnBack, BtnNext, BtnCancel}) b->setAutoDefault(false);
}

// Every content panel sits at y = 65 and is 240 pixels tall, so it ends at 305, above the line at
// 314. All panels start hidden, and ShowPage shows the one for the page.
void TForm1::buildContentPanels(QFrame* area) {
    auto panel = [&](const char* name) {
        auto* p = make<QFrame>(area, name, 0, 65, 500, 240);
        p->hide();
        return p;
    };

    P1 = panel("P1");
    Label4 = label(P1, "Label4", 24, 0, 452, 30);
    RichEdit1 = make<QTextBrowser>(P1, "RichEdit1", 24, 32, 452, 150);
    // Label11 and CheckBox1 share one spot; fillLicense shows exactly one of them.
    Label11 = label(P1, "Label11", 24, 190, 452, 30);
    CheckBox1 = make<QCheckBox>(P1, "CheckBox1", 24, 190, 452, 17);

    P2 = panel("P2");
    Label18 = label(P2, "Label18", 24, 0, 452, 30);
    RichEdit2 = make<QTextBrowser>(P2, "RichEdit2", 24, 32, 452, 196);
    for (QTextBrowser* viewer : {RichEdit1, RichEdit2}) {
        // Links are not followed inside the viewer; connectEvents passes them to the desktop.
        viewer->setOpenLinks(false);
        viewer->setReadOnly(true);
    }

    P3 = panel("P3");
    Label5 = label(P3, "Label5", 24, 0, 452, 30);
    LUser = label(P3, "LUser", 24, 40, 452, 15);
    EUser = make<QLineEdit>(P3, "EUser", 24, 56, 452, 21);
    LCompany = label(P3, "LCompany", 24, 88, 452, 15);
    ECompany = make<QLineEdit>(P3, "ECompany", 24, 104, 452, 21);
    LCustomInfo = label(P3, "LCustomInfo", 24, 136, 452, 15);
    ECustomInfo = make<QLineEdit>(P3, "ECustomInfo", 24, 152, 452, 21);

    P4 = panel("P4");
    Label10 = iconLabel(P4, "Label10", "Image3");
    Label6 = label(P4, "Label6", 24, 52, 452, 30);
    GroupBox1 = make<QGroupBox>(P4, "GroupBox1", 24, 104, 452, 56);
    Edit1 = make<QLineEdit>(GroupBox1, "Edit1", 12, 22, 340, 21);
    Button4 = make<QPushButton>(GroupBox1, "Button4", 360, 21, 80, 23);
    Button4->setAutoDefault(false);
    LSpaceRequired = label(P4, "LSpaceRequired", 24, 196, 452, 15);
    LSpaceFree = label(P4, "LSpaceFree", 24, 214, 452, 15);

    P5 = panel("P5");
    Label3 = iconLabel(P5, "Label3", "Image4");
    ComboBox1 = make<QComboBox>(P5, "ComboBox1", 24, 52, 452, 21);
    // The box is editable without insertion, so typed text stays as the box's text and is never
    // added to the list.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    CheckBox2 = make<QCheckBox>(P5, "CheckBox2", 24, 84, 452, 17);
    CheckBox3 = make<QCheckBox>(P5, "CheckBox3", 24, 108, 452, 17);
    CheckBox4 = make<QCheckBox>(P5, "CheckBox4", 24, 132, 452, 17);
    CheckBox5 = make<QCheckBox>(P5, "CheckBox5", 24, 156, 452, 17);
    // The three option boxes start hidden, and installChoices reports each of them as not shown.
    for (QCheckBox* box : {CheckBox3, CheckBox4, CheckBox5}) box->hide();

    P6 = panel("P6");
    Label7 = label(P6, "Label7", 24, 0, 452, 30);
    Memo1 = make<QPlainTextEdit>(P6, "Memo1", 24, 36, 452, 196);
    Memo1->setReadOnly(true);
    // The 24-pixel tab stop indents the tab-led lines that fillReady writes.
    Memo1->setTabStopDistance(24);

    P7 = panel("P7");
    LTask = label(P7, "LTask", 24, 12, 452, 15);
    LFile = label(P7, "LFile", 24, 32, 452, 15);
    ProgressBar1 = make<QProgressBar>(P7, "ProgressBar1", 24, 56, 452, 17);
    // The bar runs from 0 to 100 and takes its values from the job's progressed signal.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
}
