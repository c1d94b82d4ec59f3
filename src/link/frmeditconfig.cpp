/*
 * Dialog editing one connection scheme: name and title keyword typed in, a spy icon dragged over
 * another program's window, and a mini board showing what was read. It only forwards input to
 * TSchemeEditor and displays its signals. Read codes go to the mini board, highlight rectangles go
 * to TSpyHighlight after conversion, and a taken title fills both edits. Spying is driven by an
 * event filter on the icon, in the order press, moves, release. EditConfig runs the dialog modally
 * and copies the editor's record back only on OK.
 */
#include "link/frmeditconfig.h"

#include "config/message_captions.h"
#include "link/x_pixels.h"
#include "widgets/mini_board.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The spy: a cross-hair in a circle, dragged onto the outside window.
QPixmap SpyPicture() {
    // 32 x 32, the size of the imgSpy label it fills.
    QPixmap picture(32, 32);
    // Transparent, so only the drawn circle and lines show over the dialog.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    // A circle of diameter 22 from (5, 5) is centred on (16, 16), where the two lines cross.
    painter.drawEllipse(QRectF(5, 5, 22, 22));
    painter.drawLine(16, 1, 16, 31);
    painter.drawLine(1, 16, 31, 16);
    return picture;
}

} // namespace

TfrmEditConfig::TfrmEditConfig(const TConnConfig& record, const QString& linkConnection,
                               ILinkScreen& screen, QWidget* parent)
    : QDialog(parent), FEditor(record, linkConnection, screen) {
    setObjectName(QStringLiteral("frmEditConfig"));
    setWindowTitle(FEditor.Caption());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Fixed size: every child is placed by absolute geometry.
    setFixedSize(269, 322);

    auto* pages = new QTabWidget(this);
    pages->setGeometry(3, 3, 263, 284);
    auto* page = new QWidget;
    pages->addTab(page, tr("方案属性"));
    imgSpy = new QLabel(page);
    imgSpy->setObjectName(QStringLiteral("imgSpy"));
    imgSpy->setGeometry(6, 6, 32, 32);
    imgSpy->setCursor(Qt::PointingHandCursor);
    imgSpy->setToolTip(tr("按住并拖到对方棋盘左上角的黑车上"));
    ShowSpyIcon(true);
    // The dialog sees the icon's events before the label does.
    imgSpy->installEventFilter(this);
    auto* form = new QFormLayout;
    edtProjName = new QLineEdit(record.proj_name);
    edtProjName->setObjectName(QStringLiteral("edtProjName"));
    edtProjName->setMaxLength(100);
    edtHwndCaption = new QLineEdit(record.title);
    edtHwndCaption->setObjectName(QStringLiteral("edtHwndCaption"));
    edtHwndCaption->setMaxLength(100);
    form->addRow(tr("方案名称"), edtProjName);
    form->addRow(tr("标题关键字"), edtHwndCaption);
    auto* fields = new QWidget(page);
    fields->setGeometry(42, 0, 215, 56);
    fields->setLayout(form);
    MiniBoard = new TMiniBoard(page);
    MiniBoard->move(38, 58);
    MiniBoard->LoadImages();

    btnFind = new QPushButton(tr("自动识别"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setGeometry(4, 292, 90, 25);
    btnFind->setToolTip(tr("在标题含关键字的窗口里自己找开局的棋盘"));
    connect(btnFind, &QPushButton::clicked, this, &TfrmEditConfig::btnFindClick);
    btnOk = new QPushButton(tr("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(110, 292, 75, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(190, 292, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &TfrmEditConfig::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(&FEditor, &TSchemeEditor::CodesRead, MiniBoard, &TMiniBoard::SetCodes);
    // The editor works in X pixels, the highlight's windows are placed in Qt's.
    connect(&FEditor, &TSchemeEditor::HighlightChanged, this, [this](const QRect& rect) {
        // An empty rectangle hides the highlight as an empty QRect; any other one is scaled by the
        // screen under its centre only.
        FHighlight.Show(rect.isEmpty() ? QRect()
                                       : FromXPixels(rect, ScreenScaleAtX(rect.center())));
    });
    connect(&FEditor, &TSchemeEditor::TitleTaken, this, [this](const QString& title) {
        // Both edits take the same title, replacing what was typed.
        edtProjName->setText(title);
        edtHwndCaption->setText(title);
    });
}

bool TfrmEditConfig::EditConfig(TConnConfig& record, const QString& linkConnection,
                                ILinkScreen& screen, QPoint topLeft, QWidget* parent) {
    // The dialog lives on the stack, so the record must be copied out before returning.
    TfrmEditConfig dialog(record, linkConnection, screen, parent);
    dialog.move(topLeft);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an accepted dialog changes the caller's record; Cancel or closing the window leaves it
    // untouched.
    record = dialog.Editor().Record();
    return true;
}

bool TfrmEditConfig::eventFilter(QObject* watched, QEvent* event) {
    // Only the spy icon is filtered; other objects get the default handling.
    if (watched != imgSpy)
        return QDialog::eventFilter(watched, event);
    // The press grabs the mouse for the icon: the moves keep coming over other programs.
    // Only mouse events may be read as such.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Other buttons fall through to the default handling and start no spying.
        if (mouse()->button() != Qt::LeftButton)
            break;
        FEditor.SpyPressed();
        ShowSpyIcon(false);
        imgSpy->setCursor(Qt::CrossCursor);
        // Consumed, so the label itself never handles the press.
        return true;
    case QEvent::MouseMove: {
        // Each move is passed on with the dialog's own frame, both converted to X pixels at the
        // scale of the screen under the cursor.
        const QPointF at = mouse()->globalPosition();
        const TScreenScale scale = ScreenScaleAt(at);
        FEditor.SpyMoved(ToXPixels(at, scale), ToXPixels(frameGeometry(), scale));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release ends only a spy the editor reports as running; any other release goes to the
        // default handling.
        if (!FEditor.Spying())
            break;
        FEditor.SpyReleased();
        ShowSpyIcon(true);
        imgSpy->setCursor(Qt::PointingHandCursor);
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEditConfig::ShowSpyIcon(bool shown) {
    // Emptied rather than hidden: a hidden widget would lose the mouse it holds.
    imgSpy->setPixmap(shown ? SpyPicture() : QPixmap());
}

void TfrmEditConfig::btnOkClick() {
    // An empty reply means accepted; otherwise the message is shown and the dialog stays open.
    const QString refused = FEditor.Accept(edtProjName->text(), edtHwndCaption->text());
    if (!refused.isEmpty()) {
        QMessageBox::critical(this, MessageCaption(), refused);
        return;
    }
    accept();
}

void TfrmEditConfig::btnFindClick() {
    // Searches with the keyword as currently typed; only a non-empty reply is shown, as an error.
    const QString refused = FEditor.FindBoard(edtHwndCaption->text());
    if (!refused.isEmpty())
        QMessageBox::critical(this, MessageCaption(), refused);
}
