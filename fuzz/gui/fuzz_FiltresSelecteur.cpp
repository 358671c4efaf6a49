// Fuzzes the file selector's reading of its settings texts: the types text
// turned into Qt name filters and the default extension turned into a
// suffix. The input is the text (16-bit little-endian units). Any text gives
// filters or none: one filter per CR LF separated entry (a final CR LF
// dropped), each "description (patterns)" with patterns free of line feeds
// and carriage returns, their semicolons turned into the only spaces.
#include <QtCore/QStringList>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/gate/SelecteurFichierQT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 14)) return 0;
    const std::wstring s = sFuzzLarge(pbyDonnees, nTaille);
    const QStringList sl = CSelecteurFichierQT::slFiltresDepuisTypes(s.c_str());
    QString sTexte = QString::fromStdWString(s);
    if (sTexte.endsWith(QLatin1String("\r\n"))) sTexte.chop(2);
    const QStringList slEntrees = sTexte.isEmpty() ? QStringList() : sTexte.split(QLatin1String("\r\n"));
    VerifieFuzz(sl.size() == slEntrees.size());
    for (int i = 0; i < sl.size(); ++i) {
        const QString& sEntree = slEntrees[i];
        const int nTab = sEntree.indexOf(QLatin1Char('\t'));
        const QString sDescription = nTab < 0 ? sEntree : sEntree.left(nTab);
        VerifieFuzz(sl[i].startsWith(sDescription + QLatin1String(" (")) && sl[i].endsWith(QLatin1Char(')')));
        // The spaces left are the semicolons, one each.
        const QString sMotifs = sl[i].mid(sDescription.size() + 2).chopped(1);
        const QString sBrut = nTab < 0 ? sEntree : sEntree.mid(nTab + 1);
        for (const QChar c : sMotifs) VerifieFuzz(c != '\n' && c != '\r' && c != ';');
        VerifieFuzz(sMotifs.count(QLatin1Char(' ')) == sBrut.count(QLatin1Char(';')));
    }
    const QString sSuffixe = CSelecteurFichierQT::sSuffixeDepuisExtension(s.c_str());
    const QString sExtension = QString::fromStdWString(s);
    VerifieFuzz(sSuffixe.size() == sExtension.size() - (sExtension.startsWith(QLatin1String("*.")) ? 2 : 0));
    return 0;
}
