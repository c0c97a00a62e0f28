#include "ui/common/Furigana.h"

#include "core/Kana.h"
#include "ui/common/Variables.h"

#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

namespace {

bool isKanaChar(char16_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x309E) || (c >= 0x30A1 && c <= 0x30FE) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

bool isLatinLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A);
}

bool isLetterN(char16_t c) { return c == u'n' || c == u'N' || c == 0xFF4E || c == 0xFF2E; }

// The reading of a composition before its conversion: its kana, without the romaji still being
// typed (たかｋ: たか). A last n after a kana is ん, which the input method writes only on
// conversion (けｎ: けん). Empty when the composition holds no kana or anything but kana and
// letters (a conversion).
QString readingOf(const QString& composition) {
    QString reading;
    for (qsizetype i = 0; i < composition.size(); ++i) {
        const char16_t c = composition.at(i).unicode();
        if (isKanaChar(c))
            reading.append(QChar(c));
        else if (isLetterN(c) && i == composition.size() - 1 && i > 0 && isKanaChar(composition.at(i - 1).unicode()))
            reading.append(QChar(u'ん'));
        else if (!isLatinLetter(c))
            return {};
    }
    return reading;
}

bool hasConvertedText(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

// What one name box has composed so far.
class FuriganaCapture : public QObject {
public:
    FuriganaCapture(QLineEdit* source, QLineEdit* target) : QObject(source), source_(source), target_(target) {
        setObjectName(QStringLiteral("FuriganaCapture"));
        connect(source, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text.isEmpty() && target_ && following_)
                target_->clear();
        });
    }

    void setTarget(QLineEdit* target) { target_ = target; }
    void follow(bool following) { following_ = following; }
    void setActive(bool active) {
        following_ = active;
        if (active == active_)
            return;
        active_ = active;
        if (active)
            source_->installEventFilter(this);
        else
            source_->removeEventFilter(this);
    }

    void handle(QEvent* event) {
        if (!target_)
            return;
        if (event->type() == QEvent::InputMethod) {
            auto* ime = static_cast<QInputMethodEvent*>(event);
            const QString commit = ime->commitString();
            const QString preedit = ime->preeditString();
            // A suggestion picked from the input method's list arrives converted, its reading
            // unsaid: the reading stays what was typed.
            const QString remaining = readingOf(preedit);
            if (!commit.isEmpty()) {
                QString reading;
                if (!pending_.isEmpty()) {
                    // Part of the composition may stay open after the commit; its reading comes later.
                    reading = pending_;
                    if (!remaining.isEmpty() && pending_.endsWith(remaining) && pending_.size() > remaining.size())
                        reading.chop(remaining.size());
                } else if (!hasConvertedText(commit)) {
                    reading = commit;
                }
                add(reading);
                pending_ = remaining;
            } else if (preedit.isEmpty()) {
                pending_.clear();  // the composition was abandoned
            } else if (!remaining.isEmpty()) {
                pending_ = remaining;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                add(text);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == source_)
            handle(event);
        return false;
    }

private:
    void add(const QString& reading) {
        // Composed, so that a voiced mark typed on its own joins the kana before it (か + ﾞ: が).
        if (!reading.isEmpty())
            target_->setText((target_->text() + core::convertReading(reading, FuriganaFormat()))
                                 .normalized(QString::NormalizationForm_C));
    }

    QLineEdit* source_;
    QPointer<QLineEdit> target_;
    QString pending_;
    bool active_ = false;
    bool following_ = false;  // empties the reading box with the name box
};

FuriganaCapture* captureOf(QLineEdit* source) {
    return source->findChild<FuriganaCapture*>(QStringLiteral("FuriganaCapture"), Qt::FindDirectChildrenOnly);
}

FuriganaCapture* ensureCapture(QLineEdit* source, QLineEdit* target) {
    FuriganaCapture* capture = captureOf(source);
    if (!capture)
        capture = new FuriganaCapture(source, target);
    else
        capture->setTarget(target);
    return capture;
}

}  // namespace

void SetFuriganaFormat(int format) { shellVars().FuriganaFormat = format; }

int FuriganaFormat() { return shellVars().FuriganaFormat; }

bool CaptureFurigana(QLineEdit* source, QLineEdit* target, QEvent* event) {
    if (source && target && event) {
        FuriganaCapture* capture = ensureCapture(source, target);
        capture->follow(true);
        capture->handle(event);
    }
    return false;
}

void StartFuriganaCapture(QLineEdit* source, QLineEdit* target) {
    if (source && target)
        ensureCapture(source, target)->setActive(true);
}

void StopFuriganaCapture(QLineEdit* source) {
    if (!source)
        return;
    if (FuriganaCapture* capture = captureOf(source))
        capture->setActive(false);
}

QGroupBox* makeFuriganaFormatFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("「フリガナ」の書式"), parent);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* layout = new QVBoxLayout(frame);
    const char* const captions[3] = {"半角ｶﾀｶﾅ", "全角カタカナ", "全角ひらがな"};
    const int tags[3] = {8, 4, 36};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        option->setObjectName(QStringLiteral("optMode_%1").arg(i));
        option->setProperty("Tag", tags[i]);
        option->setFocusPolicy(Qt::ClickFocus);
        option->setChecked(i == 0);
        layout->addWidget(option);
        QObject::connect(option, &QRadioButton::clicked, option,
                         [option] { SetFuriganaFormat(option->property("Tag").toInt()); });
    }
    return frame;
}

}  // namespace ui
