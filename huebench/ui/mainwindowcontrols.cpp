// The main window's controls and menus. Controls are created in tab order.
#include "mainwindow.h"

#include "hints.h"
#include "schememenu.h"
#include "uikit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace huebench {

namespace {

// A cross-hair: where the pixel will be taken.
QIcon pickScreenIcon()
{
    // Draws on a 16×16 transparent pixmap a circle of diameter 9 centred on (8, 8), with four
    // ticks that run in from each edge to 3 pixels short of the centre, so the centre point itself
    // stays uncovered.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    painter.drawLine(QPointF(8, 0), QPointF(8, 5));
    painter.drawLine(QPointF(8, 11), QPointF(8, 16));
    painter.drawLine(QPointF(0, 8), QPointF(5, 8));
    painter.drawLine(QPointF(11, 8), QPointF(16, 8));
    return QIcon(pixmap);
}

QFont sampleLabelFont()
{
    // The SansSerif style hint lets Qt fall back to some sans-serif family where this one is not
    // installed; setPointSizeF is needed because 13.5 is not a whole point size.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(13.5);
    return font;
}

} // namespace

void MainWindow::buildControls()
{
    // The central widget is added to m_hintPlaces as HintPlace::Window, so the loop at the end
    // also gives it mouse tracking and this window's event filter.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);
    m_hintPlaces.insert(central, {HintPlace::Window, 0});

    // Created in tab order: the BODY tag, the method row, the kinds, the preview.
    outer->addWidget(buildBodyTagBox(central));
    outer->addLayout(buildMethodRow(central));
    // The kinds frame and the preview share one row; the preview's stretch factor of 1 gives it
    // all the spare width, and the kinds frame keeps its size hint.
    auto *kindsRow = new QHBoxLayout;
    kindsRow->addWidget(buildKinds(central));
    kindsRow->addWidget(buildPreview(central), 1);
    outer->addLayout(kindsRow);
    buildStatusBar();

    // This loop must run after every build function, because each of them adds its widgets to
    // m_hintPlaces, and a widget added later would get neither tracking nor the filter. Mouse
    // tracking makes move events arrive without a button held. The static_cast holds because every
    // key put into the map in this file is a widget.
    for (auto it = m_hintPlaces.cbegin(); it != m_hintPlaces.cend(); ++it) {
        auto *widget = static_cast<QWidget *>(it.key());
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

QWidget *MainWindow::buildBodyTagBox(QWidget *central)
{
    // The tag is read-only, so only the window itself writes it.
    Text1 = new SelectingLineEdit(false, central);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // The minimum width is the pixel width of a full tag with all five #RRGGBB values in the
    // field's own font, plus 24 pixels of margin, so that such a tag shows whole without
    // scrolling.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral(
                               "<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 "
                               "alink=#FF00FF>"))
                           + 24);
    m_hintPlaces.insert(Text1, {HintPlace::BodyTag, 0});
    return Text1;
}

// Method choice and the three buttons.
QLayout *MainWindow::buildMethodRow(QWidget *central)
{
    auto *methodRow = new QHBoxLayout;
    // Frame1[1] is the method frame and Frame1[0] is the kinds frame, so the indices do not follow
    // creation order. Option2 ("Color Dialog Box") is added first and checked, so it comes first
    // in layout and tab order despite its higher number.
    Frame1[1] = new QFrame(central);
    Frame1[1]->setObjectName(arrayName("Frame1", 1));
    Frame1[1]->setFrameShape(QFrame::StyledPanel);
    auto *methods = new QHBoxLayout(Frame1[1]);
    Option2 = new QRadioButton(QStringLiteral("Color Dialog Box"), Frame1[1]);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    Option1 = new QRadioButton(QStringLiteral("RGB Sliders"), Frame1[1]);
    Option1->setObjectName(QStringLiteral("Option1"));
    methods->addWidget(Option2);
    methods->addWidget(Option1);
    methodRow->addWidget(Frame1[1]);
    m_hintPlaces.insert(Frame1[1], {HintPlace::Frame, 0});
    m_hintPlaces.insert(Option1, {HintPlace::RgbSliders, 0});
    m_hintPlaces.insert(Option2, {HintPlace::ColourDialogBox, 0});

    // These are parallel arrays: index i gives button i its caption and its hint. The connects
    // below tie cmdCopyClear[0], [1] and [2] to Copy, Reset and openGradient, so reordering the
    // captions also means reordering those connects.
    const char *buttonCaptions[3] = {"&Copy", "&Reset", "&Gradient..."};
    const HintPlace buttonHints[3] = {HintPlace::CopyButton, HintPlace::ResetButton,
                                      HintPlace::GradientButton};
    for (int i = 0; i < 3; ++i) {
        cmdCopyClear[i] = new QPushButton(QString::fromLatin1(buttonCaptions[i]), central);
        cmdCopyClear[i]->setObjectName(arrayName("cmdCopyClear", i));
        methodRow->addWidget(cmdCopyClear[i]);
        m_hintPlaces.insert(cmdCopyClear[i], {buttonHints[i], 0});
    }
    connect(cmdCopyClear[0], &QPushButton::clicked, this, &MainWindow::Copy);
    connect(cmdCopyClear[1], &QPushButton::clicked, this, &MainWindow::Reset);
    connect(cmdCopyClear[2], &QPushButton::clicked, this, &MainWindow::openGradient);
    return methodRow;
}

// The five kinds, a row each: pick button, colour text, swatch.
QWidget *MainWindow::buildKinds(QWidget *central)
{
    Frame1[0] = new QFrame(central);
    Frame1[0]->setObjectName(arrayName("Frame1", 0));
    Frame1[0]->setFrameShape(QFrame::StyledPanel);
    m_hintPlaces.insert(Frame1[0], {HintPlace::Frame, 0});
    auto *grid = new QGridLayout(Frame1[0]);
    for (int kind = 0; kind < kKindCount; ++kind)
        buildKindRow(*grid, kind);
    return Frame1[0];
}

void MainWindow::buildKindRow(QGridLayout &grid, int kind)
{
    // kind runs from 0 to kKindCount − 1 in the loop in buildKinds, which keeps this index inside
    // colourKinds().
    const ColourKind &info = colourKinds()[size_t(kind)];
    cmdBodyTags[kind] = new QPushButton(QString::fromLatin1(info.caption), Frame1[0]);
    cmdBodyTags[kind]->setObjectName(arrayName("cmdBodyTags", kind));
    // The lambda captures kind by value, so each button goes on picking its own row after this
    // loop variable is gone.
    connect(cmdBodyTags[kind], &QPushButton::clicked, this, [this, kind] { pickColour(kind); });
    txtTag[kind] = new SelectingLineEdit(true, Frame1[0]);
    txtTag[kind]->setObjectName(arrayName("txtTag", kind));
    txtTag[kind]->setReadOnly(true);
    // Seven characters hold exactly "#RRGGBB". The width is measured on "#DDDDDD" plus 16 pixels,
    // so that a value fits without scrolling.
    txtTag[kind]->setMaxLength(7);
    txtTag[kind]->setFixedWidth(txtTag[kind]->fontMetrics().horizontalAdvance(
                                    QStringLiteral("#DDDDDD"))
                                + 16);
    picColorBox[kind] = new Swatch(Frame1[0]);
    picColorBox[kind]->setObjectName(arrayName("picColorBox", kind));
    // The swatch takes the colour text's height, so the cells in each grid row line up.
    picColorBox[kind]->setFixedSize(28, txtTag[kind]->sizeHint().height());
    // The swatch starts hidden. Keeping its size while hidden keeps column 2 and the rows at their
    // width, so showing or hiding a swatch later does not shift the row.
    QSizePolicy keep = picColorBox[kind]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    picColorBox[kind]->setSizePolicy(keep);
    picColorBox[kind]->hide();
    cmdPickScreen[kind] = new QToolButton(Frame1[0]);
    cmdPickScreen[kind]->setObjectName(arrayName("cmdPickScreen", kind));
    cmdPickScreen[kind]->setIcon(pickScreenIcon());
    cmdPickScreen[kind]->setToolTip(QStringLiteral("Pick from Screen"));
    // The accessible name reads "Pick the <hintName> color from the screen", because the button
    // shows only an icon.
    cmdPickScreen[kind]->setAccessibleName(QLatin1String("Pick the ")
                                           + QLatin1String(info.hintName)
                                           + QLatin1String(" color from the screen"));
    connect(cmdPickScreen[kind], &QToolButton::clicked, this, [this, kind] { pickFromScreen(kind); });
    // Each kind takes grid row `kind`, with columns 0 to 3 holding the pick button, colour text,
    // swatch and screen button.
    grid.addWidget(cmdBodyTags[kind], kind, 0);
    grid.addWidget(txtTag[kind], kind, 1);
    grid.addWidget(picColorBox[kind], kind, 2);
    grid.addWidget(cmdPickScreen[kind], kind, 3);
    // The second element of each pair is the kind, so the same HintPlace can tell the five rows
    // apart.
    m_hintPlaces.insert(cmdBodyTags[kind], {HintPlace::PickButton, kind});
    m_hintPlaces.insert(txtTag[kind], {HintPlace::ColourText, kind});
    m_hintPlaces.insert(picColorBox[kind], {HintPlace::Swatch, kind});
    m_hintPlaces.insert(cmdPickScreen[kind], {HintPlace::ScreenButton, kind});
    cmdBodyTags[kind]->installEventFilter(this);
}

// The preview: the background with a sample label for each text kind.
QWidget *MainWindow::buildPreview(QWidget *central)
{
    picBackground = new Swatch(central);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->setFrameShape(QFrame::Panel);
    picBackground->setFrameShadow(QFrame::Sunken);
    picBackground->setMinimumWidth(220);
    // The background gets its default before the labels are added, so the preview never shows
    // without a background colour.
    picBackground->setBackColour(kDefaultBackground);
    m_hintPlaces.insert(picBackground, {HintPlace::Preview, 0});
    auto *samples = new QVBoxLayout(picBackground);
    // Kind 0 is the background, which has no sample label. So the loop starts at 1, Label1[0]
    // stays null and sampleTexts[0] is only a filler.
    const char *sampleTexts[kKindCount] = {"", "Text", "Link", "Visited", "Active"};
    for (int kind = 1; kind < kKindCount; ++kind) {
        Label1[kind] = new SampleLabel(QString::fromLatin1(sampleTexts[kind]), picBackground);
        Label1[kind]->setObjectName(arrayName("Label1", kind));
        Label1[kind]->setAlignment(Qt::AlignCenter);
        Label1[kind]->setFont(sampleLabelFont());
        samples->addWidget(Label1[kind]);
        m_hintPlaces.insert(Label1[kind], {HintPlace::SampleLabel, kind});
        // This is called after the label for this kind exists, so that setPreviewColour can reach
        // it. It gives the preview each kind's default colour before any scheme is shown.
        setPreviewColour(kind, colourKinds()[size_t(kind)].defaultColour);
    }
    return picBackground;
}

void MainWindow::buildStatusBar()
{
    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("status"));
    status->setSizeGripEnabled(false);
    m_statusText = new QLabel(status);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    // Plain text stops QLabel from reading a message that starts with a tag, such as "<body …", as
    // rich text.
    m_statusText->setTextFormat(Qt::PlainText);
    // A stretch of 1 lets the message label take the whole width of the bar.
    status->addWidget(m_statusText, 1);
    setStatusBar(status);
}

void MainWindow::buildMenus()
{
    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *mnuOptions = mnuFile->addAction(QStringLiteral("&Options..."));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuOptions, &QAction::triggered, this, &MainWindow::openOptions);
    QAction *mnuGradient = mnuFile->addAction(QStringLiteral("&Gradient..."));
    mnuGradient->setObjectName(QStringLiteral("mnuGradient"));
    mnuGradient->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(mnuGradient, &QAction::triggered, this, &MainWindow::openGradient);
    QAction *mnuReadability = mnuFile->addAction(QStringLiteral("&Readability..."));
    mnuReadability->setObjectName(QStringLiteral("mnuReadability"));
    mnuReadability->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(mnuReadability, &QAction::triggered, this, &MainWindow::openReadability);
    QAction *mnuPickScreen = mnuFile->addAction(QStringLiteral("Pick from &Screen"));
    mnuPickScreen->setObjectName(QStringLiteral("mnuPickScreen"));
    mnuPickScreen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // editedKind() is evaluated each time the action fires, not when the menu is built, so the
    // shortcut follows the current focus.
    connect(mnuPickScreen, &QAction::triggered, this, [this] { pickFromScreen(editedKind()); });
    QMenu *mnuExport = mnuFile->addMenu(QStringLiteral("Ex&port"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    // Each row of the table becomes one Export action. `save` chooses between saveExport and
    // copyExport.
    const struct
    {
        const char *name;
        const char *caption;
        ExportFormat format;
        bool save;
    } exports[] = {
        {"mnuCopyProperties", "&Copy CSS Custom Properties", ExportFormat::CssProperties, false},
        {"mnuSaveProperties", "&Save CSS Custom Properties...", ExportFormat::CssProperties, true},
        {"mnuCopyPalette", "Copy &Palette", ExportFormat::Palette, false},
        {"mnuSavePalette", "Save P&alette...", ExportFormat::Palette, true},
    };
    for (const auto &item : exports) {
        QAction *action = mnuExport->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // The format is copied into a local so that the lambda captures a value rather than the
        // loop's reference.
        const ExportFormat format = item.format;
        if (item.save)
            connect(action, &QAction::triggered, this, [this, format] { saveExport(format); });
        else
            connect(action, &QAction::triggered, this, [this, format] { copyExport(format); });
    }
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSeperatorFile"));
    QAction *mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    QMenu *mnuSchemes = menuBar()->addMenu(QStringLiteral("&Schemes"));
    mnuSchemes->setObjectName(QStringLiteral("mnuSchemes"));
    QAction *mnuAdd = mnuSchemes->addAction(QStringLiteral("&Add..."));
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    connect(mnuAdd, &QAction::triggered, this, &MainWindow::addScheme);
    QAction *mnuRemove = mnuSchemes->addAction(QStringLiteral("&Remove..."));
    mnuRemove->setObjectName(QStringLiteral("mnuRemove"));
    connect(mnuRemove, &QAction::triggered, this, &MainWindow::removeScheme);
    mnuSchemes->addSeparator()->setObjectName(QStringLiteral("mnuSeperatorSchemes"));
    // The Default entry is created here as item 0 of the scheme list and connected to Default().
    // The SchemeMenu is then given the menu, this item, the store and the window.
    QAction *item0 = mnuSchemes->addAction(QStringLiteral("&Default"));
    item0->setObjectName(arrayName("mnuSchemeArray", 0));
    connect(item0, &QAction::triggered, this, &MainWindow::Default);
    m_schemeMenu = new SchemeMenu(*mnuSchemes, item0, m_store, *this);

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction *mnuAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::openAbout);

    // The pop-up is owned by the window and is not in the menu bar. mnuPop[0] stays null, so the
    // slots match the numbering 1 Clear and 2 Cancel. Nothing is connected here:
    // QtDesktop::popupMenu returns whichever action was chosen.
    mnuPopUp = new QMenu(QStringLiteral("PopUpMenu"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuPop[1] = mnuPopUp->addAction(QStringLiteral("&Clear"));
    mnuPop[1]->setObjectName(arrayName("mnuPop", 1));
    mnuPop[2] = mnuPopUp->addAction(QStringLiteral("Cancel"));
    mnuPop[2]->setObjectName(arrayName("mnuPop", 2));
}

} // namespace huebench
