/*
 * Turns zero-terminated 8-bit and wide texts into QStrings, replacing whatever the target held;
 * both overloads accept null.
 */
#include "gui/fenetre/QtHelper.h"

#include <QtCore/QString>
#include <QtCore/QTextCodec>

namespace {
// The Windows-1252 codec, looked up once; null when Qt has none.
QTextCodec* pclCodec1252() {
    // A null result is kept as well, so the lookup is not repeated.
    static QTextCodec* const s_pclCodec = QTextCodec::codecForName("Windows-1252");
    return s_pclCodec;
}
}  // namespace

void CQtHelper::ConvertToQString(const char* psz, QString& sCible) {
    if (!psz) {
        sCible.clear();
        return;
    }
    if (QTextCodec* pclCodec = pclCodec1252())
        sCible = pclCodec->toUnicode(psz);
    else
        sCible = QString::fromLatin1(psz);
}

void CQtHelper::ConvertToQString(const wchar_t* psz, QString& sCible) {
    sCible = psz ? QString::fromWCharArray(psz) : QString();
}
