/*
 * Looks through a list of four families in order of preference on the first call and keeps the
 * result; when none is installed it still returns "IPAPGothic" and leaves the substitution to Qt.
 */
#include "core/ProgramFace.h"

#include <QFontDatabase>
#include <QStringList>

namespace core {

const QString& programFace() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "IPAexGothic"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return QStringLiteral("IPAPGothic");
    }();
    return family;
}

}  // namespace core
