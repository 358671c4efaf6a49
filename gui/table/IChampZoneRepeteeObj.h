// The looper control's interface (IChampZoneRepeteeObj) as other modules and
// the virtual machine hold it. It is a list (IChampListe, first base, whose
// slots end at 217) that holds controls (IConteneurChamp, second base): its
// interface object carries three tables, the first the IObjet, IFen,
// IFenCommun, IChamp and IChampListe slots followed by the looper's own
// (218..346), the second the object-with-code table, the third the container
// table. Pure, without data or virtual destructor; its slot order is part of
// the interface (callers built elsewhere call by position), so the obsolete
// and OLD_ slots keep their places. The aggregate that implements it is
// CIChampZoneRepeteeObj (gui/table/CIChampZoneRepeteeObj.h).
#pragma once
#include <cstdint>

#include "gui/champ/IFenPrincipale.h"
#include "gui/listes/IChampListe.h"

// CAny, CTString, CColonneDeTable and CXYString<wchar_t> appear below only behind pointers, so
// declaring them is enough here. A caller that uses a returned column or reads one of the strings
// has to include that class's own header.
class CAny;
class CColonneDeTable;
class CTString;
template <class T>
class CXYString;

// The looper's slots start where IChampListe stops, so one virtual method more or less in that
// class or its bases would shift the 129 slots 218..346 together. Converting to IConteneurChamp
// moves the address to the second base: let the compiler do it from the typed pointer, because a
// trip through void* or reinterpret_cast would keep the old address and call into the wrong table.
class IChampZoneRepeteeObj : public IChampListe, public IConteneurChamp {
public:
    // The four IObjet slots are the same operations on all three pointers.
    void DestroyAgregat() override = 0;
    // Declaring the IObjet operations again gives this class one function for each name, where a
    // call would otherwise find them in both bases and be ambiguous. They override slots the bases
    // already have and add none, so the numbering below can start at 218.
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    // The looper's own slots (218..346)
    virtual CColonneDeTable* AjouteAttribut(const wchar_t* pszNom) = 0;                               // 218
    // Takes the name as 218 does, plus a position. Both give back a typed column, so the result
    // can be used without the cast that the void* of 228 needs.
    virtual CColonneDeTable* InsereAttribut(const wchar_t* pszNom, int nPosition) = 0;                // 219
    virtual void SupprimeAttribut(int nIndice) = 0;                                                   // 220
    virtual const wchar_t* pszGetNomAttribut(int nIndice) = 0;                                        // 221
    virtual void ChangeNomAttribut(int nIndice, const wchar_t* pszNom) = 0;                           // 222
    virtual int nGetNbAttributExec() = 0;                                                             // 223
    // The suffix is spelled differently from the other obsolete slots. A call by position does not
    // see the name, but an implementing class must repeat this exact spelling to override the
    // slot.
    virtual void SetCouleurLignes_OBOSLETE(uint32_t clPremiere, uint32_t clSeconde) = 0;              // 224
    // The two colours come back through the pointers, in the order in which 224 takes them: the
    // first, then the second.
    virtual void GetCouleurLignes_OBSOLETE(uint32_t* pclPremiere, uint32_t* pclSeconde) = 0;          // 225
    virtual void EchangeAttribut(int nIndice1, int nIndice2) = 0;                                     // 226
    // The link is a pair: a control name and a property number. 229 returns the name and passes
    // the number out through pnPropriete, so one call to it reads the whole link back.
    virtual void SetChampAssocieAttribut(int nIndice, const wchar_t* pszNomChamp, int nPropriete) = 0;  // 227
    // Handed out as void*, like the break parts in 277 and 278, so the compiler checks nothing.
    // The caller must cast back to exactly the type the implementation converted from: with
    // several bases, a cast from void* to another base does not adjust the address.
    virtual void* PIGetAttribut(int nIndice) = 0;                                                     // 228
    virtual const wchar_t* pszGetChampAssocieAttribut(int nIndice, int* pnPropriete) = 0;             // 229
    virtual void SetNbColonneZR(int nColonnes) = 0;                                                   // 230
    virtual int nGetNbColonneZR() = 0;                                                                // 231
    // Flags go in as int and come out as bool throughout this interface. The two are not
    // interchangeable in a caller built elsewhere: a bool result fills just the low byte of the
    // return register on x86 and x64, so a caller that declared it int could read leftover upper
    // bits.
    virtual void SetLargeurColonneFixe_OBSOLETE(int b) = 0;                                           // 232
    virtual bool bGetLargeurColonneFixe_OBSOLETE() = 0;                                               // 233
    virtual void SetLargeurColonneInitiale(int nLargeur) = 0;                                         // 234
    virtual int nGetLargeurColonneInitiale() = 0;                                                     // 235
    virtual void SetActionPossible(int eAction) = 0;                                                  // 236
    virtual int eGetActionPossible() = 0;                                                             // 237
    virtual void SetHEnregistreEnSortie(int b) = 0;                                                   // 238
    virtual bool bGetHEnregistreEnSortie() = 0;                                                       // 239
    virtual void SetSaisieAuto(int b) = 0;                                                            // 240
    virtual bool bGetSaisieAuto() = 0;                                                                // 241
    virtual void SetNQBloqueEnSaisie(int n) = 0;                                                      // 242
    virtual int nGetNQBloqueEnSaisie() = 0;                                                           // 243
    virtual void SetAdapteNbColonne_OBSOLETE(int b) = 0;                                              // 244
    virtual bool bGetAdapteNbColonne_OBSOLETE() = 0;                                                  // 245
    virtual void ZoneRepeteeAjouteLigneEdition() = 0;                                                 // 246
    // Slots 247..260 are the break operations without a break number. Each has its indexed
    // counterpart 22 slots further on, with nRupture as an added first parameter: 247 pairs with
    // 269, 254 with 276 and 260 with 282. The OLD_ names keep the two sets from being overloads,
    // which matters because the Microsoft compiler groups overloads of one name in the table
    // instead of following the declaration order.
    virtual void OLD_SetHautDeRupture(int b) = 0;                                                     // 247
    virtual bool OLD_bGetHautDeRupture() = 0;                                                         // 248
    virtual void OLD_SetBasDeRupture(int b) = 0;                                                      // 249
    virtual bool OLD_bGetBasDeRupture() = 0;                                                          // 250
    virtual void OLD_SetNomRubriqueRupture(const wchar_t* pszRubrique) = 0;                           // 251
    virtual const wchar_t* OLD_pszGetNomRubriqueRupture() = 0;                                        // 252
    virtual void OLD_SetNumAttributRupture(int nAttribut) = 0;                                        // 253
    virtual int OLD_nGetNumAttributRupture() = 0;                                                     // 254
    virtual void* OLD_piGetHautDeRupture() = 0;                                                       // 255
    virtual void* OLD_piGetBasDeRupture() = 0;                                                        // 256
    virtual int OLD_nGetHauteurHautDeRupture() = 0;                                                   // 257
    virtual int OLD_nGetHauteurBasDeRupture() = 0;                                                    // 258
    virtual void OLD_SetHauteurHautDeRupture(int nHauteur) = 0;                                       // 259
    virtual void OLD_SetHauteurBasDeRupture(int nHauteur) = 0;                                        // 260
    virtual uint32_t dwGetCodePageExport() = 0;                                                       // 261
    virtual int nGetAttributFromName(const wchar_t* pszNom) = 0;                                      // 262
    // Count and access for export both take nOption, unlike 223 and 228. A loop should pass the
    // same value to 263 and 264, so that the count and the indices refer to the same choice of
    // columns.
    virtual int nGetNbAttributExport(int nOption) = 0;                                                // 263
    virtual void* PIGetAttributExport(int nIndice, int nOption) = 0;                                  // 264
    virtual int nAjouteRupture(const wchar_t* pszRubrique) = 0;                                       // 265
    virtual void SupprimeRupture(int nRupture) = 0;                                                   // 266
    virtual int nGetNbRupture() = 0;                                                                  // 267
    // Adding and inserting follow the pattern of 218 and 219, with the position last, but they
    // give back an int where the column methods give back the object.
    virtual int nInsereRupture(const wchar_t* pszRubrique, int nPosition) = 0;                        // 268
    // From here to 282 the break number comes first and the value second. Where both are int,
    // swapped arguments still compile: SetHautDeRupture(1, 0) passes flag 0 for break 1, while
    // SetHautDeRupture(0, 1) passes flag 1 for break 0.
    virtual void SetHautDeRupture(int nRupture, int b) = 0;                                           // 269
    virtual bool bGetHautDeRupture(int nRupture) = 0;                                                 // 270
    virtual void SetBasDeRupture(int nRupture, int b) = 0;                                            // 271
    virtual bool bGetBasDeRupture(int nRupture) = 0;                                                  // 272
    virtual void SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) = 0;                 // 273
    virtual const wchar_t* pszGetNomRubriqueRupture(int nRupture) = 0;                                // 274
    virtual void SetNumAttributRupture(int nRupture, int nAttribut) = 0;                              // 275
    virtual int nGetNumAttributRupture(int nRupture) = 0;                                             // 276
    virtual void* piGetHautDeRupture(int nRupture) = 0;                                               // 277
    virtual void* piGetBasDeRupture(int nRupture) = 0;                                                // 278
    virtual int nGetHauteurHautDeRupture(int nRupture) = 0;                                           // 279
    virtual int nGetHauteurBasDeRupture(int nRupture) = 0;                                            // 280
    virtual void SetHauteurHautDeRupture(int nRupture, int nHauteur) = 0;                             // 281
    virtual void SetHauteurBasDeRupture(int nRupture, int nHauteur) = 0;                              // 282
    // What this returns has the type that 284 takes, so a detached break can be passed on to it
    // with a position. Both sides are void*, so the compiler would accept a part obtained from 277
    // or 278 in 284 just as readily; keeping them apart is up to the caller.
    virtual void* piDetacheRupture(int nRupture) = 0;                                                 // 283
    virtual int nAttacheRupture(void* piRupture, int nPosition) = 0;                                  // 284
    virtual void EchangeRupture(int nRupture1, int nRupture2) = 0;                                    // 285
    virtual bool bGetValeurAffFromMem_OBSOLETE(IChamp* piChamp, const CAny* pclValeur, CTString* psTexte) = 0;  // 286
    virtual void SetFAARedimHauteur(int b) = 0;                                                       // 287
    virtual bool bGetFAARedimHauteur() = 0;                                                           // 288
    virtual void SetFAARedimLargeur(int b) = 0;                                                       // 289
    virtual bool bGetFAARedimLargeur() = 0;                                                           // 290
    // Same parameters as 286 except for the string class that receives the text. The two classes
    // are unrelated types to the compiler, and a caller by position has no type check at all, so
    // the slot number must match the kind of string it passes.
    virtual bool bGetValeurAffFromMem_DSTR(IChamp* piChamp, const CAny* pclValeur, CXYString<wchar_t>* psTexte) = 0;  // 291
    virtual HWND_CHAMP hGetHwndParentChamp() = 0;                                                     // 292
    // Takes the control in question, where 292 answers without an argument.
    virtual HWND_CHAMP hGetHwndParentChampRupture(IChamp* piChamp) = 0;                               // 293
    virtual int nGetNbAttributEdition() = 0;                                                          // 294
    // Rows are int64_t here and in 344, while columns and breaks are numbered with int. Narrowing
    // this parameter would lose rows above 2147483647 and, on 32-bit targets where it takes two
    // stack words, would also change the call for modules already built.
    virtual uint32_t clGetCouleurDefautChampAtLigne(int64_t nLigne) = 0;                              // 295
    // Reading and writing slots do not alternate in a fixed order: here the getter (296) precedes
    // the setter (297), while the next pair has the setter at 298 and the getter at 299. Take the
    // number from the list rather than working it out from a neighbour.
    virtual bool bGetEnrouleAutoRupture() = 0;                                                        // 296
    virtual void SetEnrouleAutoRupture(int b) = 0;                                                    // 297
    virtual void SetUneInstanceParLigne(int b) = 0;                                                   // 298
    virtual bool bGetUneInstanceParLigne() = 0;                                                       // 299
    virtual void SetNomAttIndexAlphabetique(const wchar_t* pszNom) = 0;                               // 300
    virtual const wchar_t* pszGetNomAttIndexAlphabetique() = 0;                                       // 301
    virtual int eGetOptionBalayage() = 0;                                                             // 302
    virtual void SetOptionBalayage(int eOption) = 0;                                                  // 303
    virtual int eGetDeplacementAuto() = 0;                                                            // 304
    virtual void SetDeplacementAuto(int eMode) = 0;                                                   // 305
    virtual void* piGetPullToRefresh() = 0;                                                           // 306
    // Modes, options and actions travel as plain int, like the flags. The compiler therefore
    // accepts a value meant for another setter, and the range has to be checked outside this
    // declaration.
    virtual void SetCreeChampAChaqueLigne(int eMode) = 0;                                             // 307
    virtual int eGetCreeChampAChaqueLigne() = 0;                                                      // 308
    virtual bool bGetActiveAjoutElemSuppl() = 0;                                                      // 309
    virtual void SetActiveAjoutElemSuppl(int b) = 0;                                                  // 310
    virtual const wchar_t* pszGetNomFIAjoutElemSuppl() = 0;                                           // 311
    virtual void SetNomFIAjoutElemSuppl(const wchar_t* pszNom) = 0;                                   // 312
    // The maximum is read as 64 bits but set through an int in 314. Keep the result in an int64_t;
    // storing it in an int could cut it.
    virtual int64_t nGetNbMaxAjoutElemSuppl() = 0;                                                    // 313
    virtual void SetNbMaxAjoutElemSuppl(int n) = 0;                                                   // 314
    virtual const wchar_t* vpszGetNomDefautFIAjoutElemSuppl() = 0;                                    // 315
    virtual void SetFIBalayageSurLigne(const wchar_t* pszNom) = 0;                                    // 316
    virtual const wchar_t* pszGetFIBalayageSurLigne() = 0;                                            // 317
    virtual void SetUserLargeurInitialeFIl(int b) = 0;                                                // 318
    virtual bool bGetUserLargeurInitialeFIl() = 0;                                                    // 319
    virtual void SetExecPCodeBalayageSurValidation(int b) = 0;                                        // 320
    virtual bool bGetExecPCodeBalayageSurValidation() = 0;                                            // 321
    virtual bool bGetExecCodeSelIosAndroidCompat20() = 0;                                             // 322
    virtual void SetExecCodeSelIosAndroidCompat20(int b) = 0;                                         // 323
    virtual bool bGetAfficheEtatChargement() = 0;                                                     // 324
    virtual void SetAfficheEtatChargement(int b) = 0;                                                 // 325
    virtual void SetNomFIEtatChargement(const wchar_t* pszNom) = 0;                                   // 326
    virtual const wchar_t* pszGetNomFIEtatChargement() = 0;                                           // 327
    // This default name depends on a language passed by the caller, whereas the default name in
    // 315 takes no argument.
    virtual const wchar_t* pszGetNomDefautFIEtatChargement(int nLangue) = 0;                          // 328
    virtual void SetContenuDifferentParLigneFI(int b) = 0;                                            // 329
    virtual bool bGetContenuDifferentParLigneFI() = 0;                                                // 330
    virtual int eGetModeDechargement1FIParLigne() = 0;                                                // 331
    // The writing side of 331, despite its name: it takes the mode and returns nothing.
    virtual void SGetModeDechargement1FIParLigne(int eMode) = 0;                                      // 332
    virtual int eGetModeRechercheZR() = 0;                                                            // 333
    virtual void SetModeRechercheZR(int eMode) = 0;                                                   // 334
    virtual void SetModeGalerie(int eMode) = 0;                                                       // 335
    virtual int eGetModeGalerie() = 0;                                                                // 336
    virtual void SetChampGalerie(const wchar_t* pszNom) = 0;                                          // 337
    virtual const wchar_t* pszGetChampGalerie() = 0;                                                  // 338
    virtual bool bGetPopupAutoDansGalerie() = 0;                                                      // 339
    virtual void SetPopupAutoDansGalerie(int b) = 0;                                                  // 340
    virtual void SetModeAncrageColonneZR(int eMode) = 0;                                              // 341
    virtual int eGetModeAncrageColonneZR() = 0;                                                       // 342
    // The rectangle comes back through prc and there is no result to signal a failure, so the
    // caller supplies the RECT and should initialise it before the call.
    virtual void GetRectAffichage1erCelluleEd(RECT* prc) = 0;                                         // 343
    virtual void AffichePopupZoomGalerieImageEd(int64_t nLigne) = 0;                                  // 344
    virtual bool bGetAjouteOuSupprimeDansSourceMosa() = 0;                                            // 345
    // The last slot. A new method goes after this one: inserted higher up, it would renumber what
    // follows, and callers already built would reach the wrong method without any error at compile
    // or link time.
    virtual void SetAjouteOuSupprimeDansSourceMosa(int b) = 0;                                        // 346

protected:
    // Protected and not virtual: deleting through this interface does not compile, so an object's
    // life goes through AddRef and Release. Making it virtual would also add entries to the table.
    ~IChampZoneRepeteeObj() = default;
};
