#include "AboutForm.h"

#include "TextFit.h"
#include "AppPaths.h"
#include "BuildSettings.h"
#include "UserDialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  Qt::Alignment horizontal, const char *colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps Qt from reading markup into a caption that happens to look like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setFont(tahoma(19));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

TAboutForm::TAboutForm(UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(tr("About"));
    setFont(tahoma(11));
    setFixedSize(544, 235);

    makeLabel(this, QStringLiteral("lbAppName"), QString(), {18, 19, 0, 23}, Qt::AlignLeft, "#000000");
    QLabel *updated = makeLabel(this, QStringLiteral("Label1"), tr("Last Updated May 2016"),
                                {317, 19, 196, 23}, Qt::AlignLeft, "#000000");
    // Where Tahoma is missing, a wider look-alike must not clip the line.
    updated->resize(std::max(updated->width(), updated->sizeHint().width()), updated->height());
    makeLabel(this, QStringLiteral("lbOriginalInfo"), tr("Original application designed by"),
              {18, 65, 498, 23}, Qt::AlignHCenter, "#000000");
    m_originalAuthor = makeLabel(this, QStringLiteral("lbOriginalAuthor"), QStringLiteral(TORVIK_MAKER_NAME),
                                 {18, 94, 498, 23}, Qt::AlignHCenter, "#0000ff");
    // The credit is a build setting; its default (CMakeLists.txt) is marked
    // here so that it has a translation. Another credit shows as given.
    static const char *const DefaultCredit = QT_TRANSLATE_NOOP("AboutForm", "Upgraded by the Torvik Programmer team");
    Q_UNUSED(DefaultCredit);
    m_author = makeLabel(this, QStringLiteral("lbAuthor"), tr(TORVIK_AUTHOR_CREDIT), {18, 141, 498, 23},
                         Qt::AlignHCenter, "#0000ff");
    for (QLabel *link : {m_originalAuthor, m_author}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_close->setGeometry(242, 195, 76, 25);
    m_close->setFocus();
    m_close->installEventFilter(this);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    fitTexts(*this);
}

void TAboutForm::lbOriginalAuthorClick()
{
    m_dialogs.openUrl(QUrl(QStringLiteral(TORVIK_MAKER_SITE_ADDRESS)));
}

void TAboutForm::lbAuthorClick()
{
    m_dialogs.openUrl(QUrl(QStringLiteral(TORVIK_AUTHOR_PAGE_ADDRESS)));
}

void TAboutForm::btnCloseKeyPress(QChar key)
{
    // 27 is the Escape character. Closing hides the dialog, which is what eventFilter tests
    // afterwards.
    if (key == QChar(27))
        close();
}

bool TAboutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_close && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape)
            btnCloseKeyPress(QChar(27));
        else if (!key->text().isEmpty())
            btnCloseKeyPress(key->text().front());
        // Once the dialog is hidden the key has done its work and is swallowed. Any other key
        // yields false and goes on to the button, so Space still presses it.
        return isHidden();
    }
    // The type test has to stay in front of the cast, which is valid for mouse events only.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_originalAuthor) {
            lbOriginalAuthorClick();
            return true;
        }
        if (watched == m_author) {
            lbAuthorClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutDialog(UserDialogs &dialogs, QWidget *owner)
{
    TAboutForm form(dialogs, owner);
    // The name must match the one given in the constructor, since findChild returns null for an
    // unknown name and the result is used unchecked.
    auto *appName = form.findChild<QLabel *>(QStringLiteral("lbAppName"));
    appName->setText(AppTitle);
    appName->adjustSize();
    form.exec();
}
