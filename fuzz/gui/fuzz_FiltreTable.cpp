// Fuzzes the reading of a table's saved column filters ("FiltreFaa", kept
// with the user's values and read again when the window opens) on a table
// of three columns (C0, C1, NOM: a numeric one) and five rows. Input: a
// first byte (bit 0: the text as 16-bit little-endian characters, else one
// byte a character), then the text. A refused text leaves no filter; an
// accepted one holds only valid types on valid columns, its filters test
// every row, give their description and tooltips, and the text written
// from them reads back to the same text.
#include <cstdint>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

const wchar_t* const gtabColonnes[] = {L"C0", L"C1", L"NOM"};
const wchar_t* const gtabLignes[] = {L"abc\t1\t\u00e9l\u00e9phant", L"ABC\t10\tcaf\u00e9", L"\t\t", L"x\t-5\tz",
                                     L"b\t2.5\t\u00c9"};

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

std::wstring sTexte(const CFiltreTable& cl, CChampTable* pclTable) {
    CTString s;
    cl.SerialiseStr(&s, pclTable);
    return s.pszGet() ? s.pszGet() : L"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sEntree = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    auto* pcl = new CChampTable();
    VerifieFuzz(pcl->hResInit() >= 0);
    pcl->SetSaisieAuto(false);
    for (const wchar_t* psz : gtabColonnes) VerifieFuzz(pcl->ColonneAjoute(psz, 2) != nullptr);
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetColonneByCreateOrder(1)->pclGetChamp())) {
        pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pclSaisie->vSetklType(ANYTYPE_KLR8);
    }
    for (const wchar_t* psz : gtabLignes) pcl->xnTableAjoute_55(psz, 0x80);

    CFiltreTable cl;
    CAny clAvant;
    clAvant.SetPSTRX(L"avant");
    cl.SetFiltreSurCol(0, CFiltreTable::FILTRE_EGAL, clAvant);
    if (!cl.bDeserialiseStr(sEntree.c_str(), pcl)) {
        VerifieFuzz(cl.bEstVide());
        Lache(pcl);
        return 0;
    }
    VerifieFuzz(!sEntree.empty() || cl.bEstVide());
    for (int i = 0; i < cl.nGetNbFiltre(); ++i) {
        const CFiltreTable::STInfoFiltre* pst = cl.pstGetFiltre(i);
        VerifieFuzz(pst && pcl->bIsValidNumCol(pst->nPremiereCol) && pst->nDerniereCol == pst->nPremiereCol &&
                    CFiltreTable::sbTypeFiltreValide(pst->nType));
        CTString s;
        VerifieFuzz(cl.bGetTexteBulleSurCol(pst->nPremiereCol, pcl->pclGetColonneByCreateOrder(pst->nPremiereCol),
                                            (pbyDonnees[0] & 2) != 0, &s));
    }
    {
        CFiltreTable::CCacheVerificationFiltre clCache(pcl, cl);
        for (int64_t n = 0; n < pcl->nListeOccurrence(); ++n) {
            const CChampTable::STCellData* pData = pcl->pGetDataLigne(n);
            cl.bVerifieFiltreCellData(pData, pData ? CChampTable::s_nGetNbCellules(pData) : 0, pcl, clCache);
        }
    }
    CTString sDescription;
    cl.GetDescriptionPourKL(&sDescription, pcl);
    // What is written reads back, and is written again the same.
    const std::wstring sEcrit = sTexte(cl, pcl);
    CFiltreTable clRelu;
    VerifieFuzz(clRelu.bDeserialiseStr(sEcrit.c_str(), pcl));
    VerifieFuzz(sTexte(clRelu, pcl) == sEcrit);
    Lache(pcl);
    return 0;
}
