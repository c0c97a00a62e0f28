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

// A composition that is still the reading: kana only, before any conversion.
bool isReading(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isKanaChar(c.unicode()))
            return false;
    return true;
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
            if (!commit.isEmpty()) {
                QString reading;
                if (!pending_.isEmpty()) {
                    // Part of the composition may stay open after the commit; its reading comes later.
                    reading = pending_;
                    if (isReading(preedit) && pending_.endsWith(preedit) && pending_.size() > preedit.size())
                        reading.chop(preedit.size());
                } else if (!hasConvertedText(commit)) {
                    reading = commit;
                }
                add(reading);
                pending_ = isReading(preedit) ? preedit : QString();
            } else if (preedit.isEmpty()) {
                pending_.clear();  // the composition was abandoned
            } else if (isReading(preedit)) {
                pending_ = preedit;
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
