// The language functions that the external-language wrapper calls by number,
// the property readers and writers of named elements and the control-state
// helpers, written once over the few operations of a call context they need
// (CPorteKLE): push an argument, call (component, function, syntax, count),
// write or read a property of a named element, read the return value.
//
// The wrapper object fills a CPorteKLE with its context and the link's entry
// points; the tests fill one with recorders. Every text (element names,
// procedure names, values) passes as a pushed argument, never into a
// statement.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct STKLEContexte;

namespace kvle {

// Kinds of pushed arguments.
constexpr int KLE_BOOLEEN = 1;    // 32-bit
constexpr int KLE_ENTIER = 2;     // 32-bit
constexpr int KLE_ENTIER64 = 3;
constexpr int KLE_REEL = 4;       // 64-bit
constexpr int KLE_TEXTEA = 5;     // 8-bit text
constexpr int KLE_BUFFER = 6;     // through the Ex form, with its length
constexpr int KLE_ANY = 7;        // value of any type
constexpr int KLE_TEXTE = 8;      // wide text
constexpr int KLE_OBJETBASE = 9;  // dynamic object
constexpr int KLE_APPELMETHODE = 10;

// Properties of named elements.
constexpr int KLE_PROP_VALEUR = -1;
constexpr int KLE_PROP_LISTE = 1;      // value read by the list readers
constexpr int KLE_PROP_ETAT = 22;      // 0 active, 1 inactive, 4 greyed
constexpr int KLE_PROP_VISIBLE = 73;   // boolean

constexpr int KLE_ETAT_ACTIF = 0;
constexpr int KLE_ETAT_INACTIF = 1;
constexpr int KLE_ETAT_GRISE = 4;

// Addresses handed out through AffichePTR by one context: pRecupPTR answers
// only these, so a text changed by a user or by event code never becomes a
// pointer.
class CRegistrePTR {
public:
    void Note(const void* p);
    bool bConnu(const void* p) const;

private:
    mutable std::mutex m_mutex;
    std::map<const void*, int> m_adresses;
};

// The operations of one call context. Each entry point takes the context as
// its first argument; a null entry point answers 9 (not bound) and a null
// reader the reader's empty answer.
struct CPorteKLE {
    STKLEContexte* pCtx = nullptr;
    int (*pfnEmpile)(STKLEContexte*, const void* pValeur, int nKind) = nullptr;
    int (*pfnEmpileEx)(STKLEContexte*, const void* pValeur, uint32_t nLongueur, int nKind) = nullptr;
    int (*pfnAppelle)(STKLEContexte*, int nComposante, int nFonction, int nSyntaxe, int nArguments) = nullptr;
    int (*pfnAppelleEx)(STKLEContexte*, int nComposante, int nFonction, int nSyntaxe, int nArguments,
                        int nOptions) = nullptr;
    int (*pfnSetParent)(STKLEContexte*, void* hParent) = nullptr;
    // Resumes the machine after a failed call; its answer is what the call hands back.
    int (*pfnReprise)(STKLEContexte*) = nullptr;
    // Properties of a named element: the writers take the value pushed before.
    int (*pfnEcritPropElem)(STKLEContexte*, const wchar_t* pszElement, int nPropriete) = nullptr;
    int (*pfnEcritPropElemInd)(STKLEContexte*, const wchar_t* pszElement, int nPropriete, int nIndice) = nullptr;
    int (*pfnEcritPropElemInd2)(STKLEContexte*, const wchar_t* pszElement, int nPropriete, int nIndice1,
                                int nIndice2) = nullptr;
    int (*pfnEcritPropSousElem)(STKLEContexte*, const wchar_t* pszElement, int nIndice,
                                const wchar_t* pszSousElement, int nPropriete) = nullptr;
    int (*pfnLitPropElem)(STKLEContexte*, const wchar_t* pszElement, int nPropriete) = nullptr;
    int (*pfnLitPropElemInd)(STKLEContexte*, const wchar_t* pszElement, int nPropriete, int nIndice) = nullptr;
    // Reads a property into a value of any type (CAny) instead of the return value.
    int (*pfnLitPropElemAny)(STKLEContexte*, const wchar_t* pszElement, int nPropriete, void* pValeur) = nullptr;
    // The return value of the last call.
    int (*pfnValeurEntier)(STKLEContexte*) = nullptr;
    int64_t (*pfnValeurEntier64)(STKLEContexte*) = nullptr;
    double (*pfnValeurReel)(STKLEContexte*) = nullptr;
    bool (*pfnValeurBooleen)(STKLEContexte*) = nullptr;
    bool (*pfnValeurEstTexte)(STKLEContexte*) = nullptr;
    const wchar_t* (*pfnValeurTexte)(STKLEContexte*) = nullptr;
    // Length, text and bytes of the return value, and of the n-th of several.
    uint32_t (*pfnLongueur)(STKLEContexte*) = nullptr;
    uint32_t (*pfnLongueurMulti)(STKLEContexte*, int nIndice) = nullptr;
    const wchar_t* (*pfnTexteMulti)(STKLEContexte*, int nIndice) = nullptr;
    const uint8_t* (*pfnOctets)(STKLEContexte*) = nullptr;
    const uint8_t* (*pfnOctetsMulti)(STKLEContexte*, int nIndice) = nullptr;
    CRegistrePTR* pRegistre = nullptr;
};

// Pushing and calling.
int nEmpileTexte(const CPorteKLE& p, const wchar_t* psz);
int nEmpileTexteA(const CPorteKLE& p, const char* psz);
int nEmpileEntier(const CPorteKLE& p, int32_t n);
int nEmpileEntier64(const CPorteKLE& p, int64_t n);
int nEmpileReel(const CPorteKLE& p, double d);
int nEmpileBooleen(const CPorteKLE& p, bool b);
int nEmpileAny(const CPorteKLE& p, const void* pAny);
int nEmpileBuffer(const CPorteKLE& p, const void* pData, uint32_t nLongueur);
int nAppelle(const CPorteKLE& p, int nComposante, int nFonction, int nSyntaxe, int nArguments);

// Return value of the last call.
int i32Valeur(const CPorteKLE& p);
int64_t i64Valeur(const CPorteKLE& p);
double dValeur(const CPorteKLE& p);
bool bValeur(const CPorteKLE& p);
std::wstring sValeur(const CPorteKLE& p);  // empty when not a text

// The return value of the last call as shared values, each with its own
// reference: empty when its length is 0 (or the readers are not bound).
std::shared_ptr<const std::wstring> KVGetValeurRetourWString(const CPorteKLE& p);
std::shared_ptr<const std::wstring> KVGetValeurRetourMultiWString(const CPorteKLE& p, int nIndice);
std::shared_ptr<const std::vector<uint8_t>> KVGetValeurRetourBinaire(const CPorteKLE& p);
std::shared_ptr<const std::vector<uint8_t>> KVGetValeurRetourMultiBinaire(const CPorteKLE& p, int nIndice);

// Code and procedures.
int ExecuteKL(const CPorteKLE& p, const wchar_t* pszCode, int n);
int AvantAppelProcedure(const CPorteKLE& p, const wchar_t* pszNom);
int nAppelProcedure(const CPorteKLE& p, int nArguments);
int AppelProcedureEx(const CPorteKLE& p, int nArguments, int nOptions);
int AppelProcedure(const CPorteKLE& p, const wchar_t* pszNom);

// Writers of named elements.
int Affiche(const CPorteKLE& p, const wchar_t* pszNom, const wchar_t* pszValeur);
int Affiche(const CPorteKLE& p, const wchar_t* pszNom, int nValeur);
int Affichei64(const CPorteKLE& p, const wchar_t* pszNom, int64_t nValeur);
int AfficheDouble(const CPorteKLE& p, const wchar_t* pszNom, double dValeur);
int Affichei3264(const CPorteKLE& p, const wchar_t* pszNom, int64_t nValeur);
int Affiche(const CPorteKLE& p, const wchar_t* pszNom, double dValeur);
int AfficheBuffer(const CPorteKLE& p, const wchar_t* pszNom, const void* pData, uint32_t nLongueur);
int AfficheImage(const CPorteKLE& p, const wchar_t* pszNom, const uint8_t* pbyImage, uint32_t nLongueur);
int AfficheAny(const CPorteKLE& p, const wchar_t* pszNom, const void* pAny);
int AfficheSousElement(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszSousElement,
                       int nValeur);
// Index -1: the element itself, without index.
int AfficheImageMemo(const CPorteKLE& p, const wchar_t* pszNom, const wchar_t* pszValeur);
int AfficheImageMemo(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszValeur);
int AfficheBooleen(const CPorteKLE& p, const wchar_t* pszNom, int nPropriete, bool b);
int AffichePTR(const CPorteKLE& p, const wchar_t* pszNom, const void* pAdresse);
int AfficheSousElement(const CPorteKLE& p, const wchar_t* pszNom, int nIndice, const wchar_t* pszSousElement,
                       const wchar_t* pszValeur);
int AfficheInterrupteur(const CPorteKLE& p, const wchar_t* pszNom, const bool* pbValeurs, int nNombre);

// Readers of named elements.
int32_t i32Recup(const CPorteKLE& p, const wchar_t* pszNom);
int64_t i64Recup(const CPorteKLE& p, const wchar_t* pszNom);
int64_t i3264Recup(const CPorteKLE& p, const wchar_t* pszNom);
double dRecup(const CPorteKLE& p, const wchar_t* pszNom);
bool bRecup(const CPorteKLE& p, const wchar_t* pszNom);
std::wstring szRecup(const CPorteKLE& p, const wchar_t* pszNom);
void* pRecupPTR(const CPorteKLE& p, const wchar_t* pszNom);
void RecupTexteLong(const CPorteKLE& p, const wchar_t* pszNom, wchar_t* pszDestination, size_t nTaille);
int RecupInterrupteur(const CPorteKLE& p, const wchar_t* pszNom, bool* pbValeurs, int nNombre);

// The value of a named element into a value of any type (CAny), emptied
// first; 9 when the reader is not bound (the value stays empty).
template <class TAny>
int RecupAny(const CPorteKLE& p, const wchar_t* pszNom, TAny& clValeur) {
    clValeur.__SetType(0, 0);  // the empty value
    if (!p.pfnLitPropElemAny) return 9;
    return p.pfnLitPropElemAny(p.pCtx, pszNom ? pszNom : L"", KLE_PROP_VALEUR, &clValeur);
}
// Writes an image memo (CKLMemoImage) as the value of a named element: held
// in a value of type 30 (TAny, the CAny of the caller) for the call.
template <class TAny, class TMemo>
int AfficheImageMemoImage(const CPorteKLE& p, const wchar_t* pszNom, TMemo* pclMemo) {
    TAny clValeur;
    clValeur.__SetType(30, 0);
    clValeur.SetValue(pclMemo);
    return AfficheAny(p, pszNom, &clValeur);
}

// Control state and visibility.
int ChampGrise(const CPorteKLE& p, const wchar_t* pszNom);
int ChampActif(const CPorteKLE& p, const wchar_t* pszNom);
int ChampInactif(const CPorteKLE& p, const wchar_t* pszNom);
int SetChampActifGrise(const CPorteKLE& p, const wchar_t* pszNom, bool bActif);
int SetChampActifInactif(const CPorteKLE& p, const wchar_t* pszNom, bool bActif);
int ChampChangeEtat(const CPorteKLE& p, const wchar_t* pszNom, int n);
bool bChampGrise(const CPorteKLE& p, const wchar_t* pszNom);
bool bChampActif(const CPorteKLE& p, const wchar_t* pszNom);
int ChampVisible(const CPorteKLE& p, const wchar_t* pszNom);
int ChampInvisible(const CPorteKLE& p, const wchar_t* pszNom);
int SetChampVisible(const CPorteKLE& p, const wchar_t* pszNom, bool bVisible);
bool bChampVisible(const CPorteKLE& p, const wchar_t* pszNom);
// These variants do nothing.
inline void SetChampActifGrise_Safe(const CPorteKLE&, const wchar_t*, bool) {}
inline void ChampInactif_Safe(const CPorteKLE&, const wchar_t*) {}
inline void SetChampVisible_Safe(const CPorteKLE&, const wchar_t*, bool) {}

// Language functions by number.
int Info(const CPorteKLE& p, const wchar_t* pszTexte);
int nOuvre(const CPorteKLE& p, const wchar_t* pszFenetre, void* hParent);
int Ferme(const CPorteKLE& p);
int Ferme(const CPorteKLE& p, const wchar_t* pszFenetre);
int TableSupprime(const CPorteKLE& p, const wchar_t* pszTable, int nLigne);
int ListeAjoute(const CPorteKLE& p, const wchar_t* pszListe, const wchar_t* pszTexte);
int nListeSelect(const CPorteKLE& p, const wchar_t* pszListe, int n);
std::wstring szListeRecup(const CPorteKLE& p, const wchar_t* pszListe, int* pnSelection = nullptr);
void* pListeRecupPTR(const CPorteKLE& p, const wchar_t* pszListe, int* pnSelection = nullptr);
int nOuvreFille(const CPorteKLE& p, const wchar_t* pszFenetre, void* hParent);
int ListeSupprimeTout(const CPorteKLE& p, const wchar_t* pszListe);
int ListeSupprimeTout(const CPorteKLE& p, const wchar_t* pszListe, bool b);
int ListeSelect(const CPorteKLE& p, const wchar_t* pszListe, int n);
std::wstring FenEnCours(const CPorteKLE& p);
int TableSupprimeTout(const CPorteKLE& p, const wchar_t* pszTable);
int nTableOccurrence(const CPorteKLE& p, const wchar_t* pszTable);
int nTableOccurrence(const CPorteKLE& p, const wchar_t* pszTable, int n);
int Multitache(const CPorteKLE& p);
int Multitache(const CPorteKLE& p, int n);
int nTablePosition(const CPorteKLE& p, const wchar_t* pszTable);
int TablePosition(const CPorteKLE& p, const wchar_t* pszTable, int n);
int FenTaille(const CPorteKLE& p, const wchar_t* pszFenetre, int a, int b, int c, int d);
int Sablier(const CPorteKLE& p, bool b);
int Erreur(const CPorteKLE& p, const wchar_t* pszTexte);
int nListeCherche(const CPorteKLE& p, const wchar_t* pszListe, const wchar_t* pszTexte, bool b = true);
int nListeCherche(const CPorteKLE& p, const wchar_t* pszListe, int n);
int nListeCherche(const CPorteKLE& p, const wchar_t* pszListe, int64_t n);
int nDelaiAvantFermeture(const CPorteKLE& p, int n);
int nDelaiAvantFermeture(const CPorteKLE& p, const wchar_t* pszFenetre, const wchar_t* pszChamp, int n);
int OuvrePopup(const CPorteKLE& p, const wchar_t* pszFenetre);
int OuvrePopupParam(const CPorteKLE& p, const wchar_t* pszFenetre, int n);
int OuvrePopupParam(const CPorteKLE& p, const wchar_t* pszFenetre, const wchar_t* pszTexte);
int OuvrePopupPosition(const CPorteKLE& p, const wchar_t* pszFenetre, int n, const wchar_t* pszTexte);
int nZoneRepeteeIndiceRupture(const CPorteKLE& p, const wchar_t* pszZone, int n);
std::wstring gFondDegrade(const CPorteKLE& p, int a, int b, int c, int d, int e);
int nDonneCouleur(const CPorteKLE& p, int a, int b);
int ZoneRepeteeEnroule(const CPorteKLE& p, const wchar_t* pszZone, int n);
int ZoneRepeteeEnroule(const CPorteKLE& p, const wchar_t* pszZone, int n, const wchar_t* pszTexte);
int ZoneRepeteeDeroule(const CPorteKLE& p, const wchar_t* pszZone, int n);
int ZoneRepeteeDeroule(const CPorteKLE& p, const wchar_t* pszZone, int n, const wchar_t* pszTexte);
int ZoneRepeteeEnrouleTout(const CPorteKLE& p, const wchar_t* pszZone);
int ZoneRepeteeDerouleTout(const CPorteKLE& p, const wchar_t* pszZone);
int SaisieAssisteeAjoute(const CPorteKLE& p, const wchar_t* pszChamp, const wchar_t* pszTexte);
int SaisieAssisteeSupprimeTout(const CPorteKLE& p, const wchar_t* pszChamp);
int SaisieAssisteeOuvre(const CPorteKLE& p, const wchar_t* pszChamp);
int SaisieAssisteeFerme(const CPorteKLE& p, const wchar_t* pszChamp);
std::wstring szChampInfoXY(const CPorteKLE& p, int x, int y, const wchar_t* pszFenetre);
int nSelecteurAjoute(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d);
int ChampSurligneRecherche(const CPorteKLE& p, const wchar_t* pszChamp, const wchar_t* pszTexte, int nOptions);
int RubanAdapteTaille(const CPorteKLE& p, const wchar_t* pszNom);
int nFenAgencementEnCours(const CPorteKLE& p, const wchar_t* pszFenetre);
int DesactiveFAA(const CPorteKLE& p, int n);
int DesactiveFAA(const CPorteKLE& p, const wchar_t* pszChamp, int n);
// 0 when the call succeeds; after a failed call the machine is resumed
// (KLEReprise) and its answer is returned.
int FAAParametre(const CPorteKLE& p, int n, const void* pAny);
bool bChampExecuteFermeture(const CPorteKLE& p, const wchar_t* pszChamp);
int DispositionAdapteTaille(const CPorteKLE& p, const wchar_t* pszNom);
std::wstring pszChaineVersUTF8(const CPorteKLE& p, const wchar_t* pszTexte);
std::wstring szDateVersChaine(const CPorteKLE& p, const wchar_t* pszDate, const wchar_t* pszMasque);
std::wstring pszCrypte(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int c, int d);
std::wstring pszDecrypte(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int c, int d);
std::wstring pszURLEncode(const CPorteKLE& p, const wchar_t* pszTexte);
std::wstring pszURLEncodeA(const CPorteKLE& p, const char* pszTexte);
std::wstring pszTailleVersChaine(const CPorteKLE& p, int64_t nTaille);
std::wstring szReseauNomDomaine(const CPorteKLE& p);
std::wstring szNetAdresseIP(const CPorteKLE& p);
std::wstring szNetNomMachine(const CPorteKLE& p);
int nZipAjouteListeFichier(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszListe);
int nZipCree(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszFichier);
int nZipCree(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszFichier, int n);
int nZipCreeExe(const CPorteKLE& p, const wchar_t* a, const wchar_t* b, int n, const wchar_t* c, const wchar_t* d,
                const wchar_t* e);
int nZipExtraitTout(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszRepertoire, int n);
int nZipFerme(const CPorteKLE& p, const wchar_t* pszArchive);
int ZipMsgErreur(const CPorteKLE& p, int nCode, std::wstring& sMessage);
int nZipOuvre(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszFichier, int n);
int nZipMotDePasse(const CPorteKLE& p, const wchar_t* pszArchive, const wchar_t* pszMotDePasse);
int64_t hdDebutDessin(const CPorteKLE& p, const wchar_t* pszCible);
int dFinDessin(const CPorteKLE& p);
int dRectangle(const CPorteKLE& p, int x1, int y1, int x2, int y2, int c1 = -1, int c2 = -1);
int dwGetCouleurPixel(const CPorteKLE& p, const wchar_t* pszCible, int x, int y);
int CoordonneeEcranVersEditeur(const CPorteKLE& p, int n);
int CoordonneeEditeurVersEcran(const CPorteKLE& p, int n);

}  // namespace kvle
