// The table control's interface (IChampTable) as other modules and the
// virtual machine hold it: every list slot (IChampListe, which ends at 217),
// then the table's own from 218 to 370, reserved slots included. Pure,
// without data or virtual destructor; its slot order is part of the
// interface (callers built elsewhere call by position), so every reserved
// slot keeps its place and each overload keeps the place of its own
// declaration. The object-with-code table is the second pointer, as for
// every control. The aggregate that implements it is CIChampTable
// (gui/table/CIChampTable.h).
#pragma once
#include <cstdint>

#include "gui/listes/IChampListe.h"

// Gives callers one abstract contract for driving a table: columns, rows, breaks, totals and
// display settings are reached through 153 pure virtual calls, and an implementing class supplies
// the bodies. Columns and breaks are addressed by int and rows by int64_t, so a row number kept in
// an int is cut beyond 2147483647. Many settings are setter and getter pairs where the setter
// takes an int and the getter gives a bool. Columns, breaks and the header cross partly as typed
// pointers and partly as void*, where both sides must agree on the pointed type because the
// compiler cannot check it.
class CAny;
class CColonneDeTable;
// Declared apart from CColonneDeTable, and both stay incomplete here, which is enough because they
// appear only as pointers. The compiler sees no relation between them at this point, so converting
// one pointer to the other needs the full definitions.
class IColonneDeTable;

// The inherited entries come first, so a virtual added to IChampListe moves all those declared
// below. Inserting one here has the same effect from that point on: a new method placed before 219
// would be reached by a caller built earlier that asks for ColonneInsere. The compiler reports
// nothing, since each side is consistent with the header it was built with.
class IChampTable : public IChampListe {
public:
    // Columns and rows (218..235)
    virtual CColonneDeTable* ColonneAjoute(const wchar_t* pszNom, int nType) = 0;               // 218
    // Filters in CFiltreTable hold column numbers, not column pointers. A table that keeps such a
    // list must follow an insertion with bDecaleColonnes(nCol, true), or filters move to the wrong
    // column: after an insertion at 2, a filter on 3 has to become a filter on 4.
    virtual CColonneDeTable* ColonneInsere(const wchar_t* pszNom, int nType, int nIndice) = 0;  // 219
    // The filter list needs the matching bDecaleColonnes(nCol, false). Deleting column 3 removes a
    // filter on 3 alone, shrinks a range 2 to 5 into 2 to 4, and turns a filter on 6 into one on
    // 5. Its true result tells that a filter went.
    virtual void ColonneSupprime(int nIndice) = 0;                                              // 220
    virtual void ColonneChangeLargeur(int nCol, int nLargeur) = 0;                              // 221
    // The array comes without a length, so the caller must supply as many values as the
    // implementation reads; nothing in the call lets a short array be detected.
    virtual int64_t TableAjoute(const CAny* ptabValeurs, unsigned nFlags) = 0;                  // 222
    // Has its own name instead of overloading TableAjoute, so a text and an array of CAny can
    // never be confused when a null pointer is passed.
    virtual int64_t TableAjoute_55(const wchar_t* pszTexte, unsigned nFlags) = 0;               // 223
    virtual int64_t nTableOccurrence() = 0;                                                     // 224
    // This form and the next are two separate entries, 225 and 226. Merging them into one method
    // with a default argument would remove an entry and shift the rest. A class that overrides
    // only one of them also hides the other from calls made through its own type.
    virtual int nGetSigmaLargeurColVisible(int nNbColonne) = 0;                                 // 225
    virtual int nGetSigmaLargeurColVisible() = 0;                                               // 226
    // Two results from one call: the zone is returned and the column goes through pnCol. The
    // signature does not say what pnCol holds when the position is on no column, so test the zone
    // before using it.
    virtual int eGetZoneFromPosNC(int nX, int nY, int* pnCol) = 0;                              // 227
    virtual int nGetNbColonneExec() = 0;                                                        // 228
    virtual void SetColonneAlign(int nCol, int eAlign) = 0;                                     // 229
    // The result is a void*, so it must be cast back to exactly the pointer type that was
    // converted to void* by the implementation. With several bases in one object, a cast to
    // another base gets no address adjustment and calls through the wrong function table.
    virtual void* pICreateAndGetColonne(int nCol) = 0;                                          // 230
    virtual bool xTableEnregistre() = 0;                                                        // 231
    virtual void TableSupprime(int64_t nLigne) = 0;                                             // 232
    // A filter has to follow its column here too, through CFiltreTable::EchangeColonnes: after
    // exchanging 1 and 4, a filter set on 1 belongs to 4 and the other way round.
    virtual void TableEchangeColonne(int nCol1, int nCol2) = 0;                                 // 233
    virtual void SetActionPossible(int eAction) = 0;                                            // 234
    virtual int eGetActionPossible() = 0;                                                       // 235
    // Rectangles, the column given as an interface, insertion from a text (236..240)
    virtual void GetRectColonne(RECT* prc, int nCol) = 0;                                       // 236
    // Shares its name with entry 218 but stands at 237. The argument count selects the overload,
    // and grouping the two declarations for tidiness would renumber everything between them.
    virtual void ColonneAjoute(IColonneDeTable* piColonne) = 0;                                 // 237
    virtual void ColonneInsere(IColonneDeTable* piColonne, int nIndice) = 0;                    // 238
    // The row comes before the flags, and both are integers that convert implicitly, so exchanging
    // them compiles without an error and inserts at the wrong place.
    virtual int64_t xTableInsere_55(const wchar_t* pszTexte, int64_t nLigne, unsigned nFlags) = 0;  // 239
    virtual void GetRectInitialColonne(RECT* prc, int nCol) = 0;                                // 240
    // Editing, growing column, widths (241..254)
    virtual void SetSaisieAuto(int b) = 0;                                                      // 241
    // Returns bool where the setter takes an int, so only true or false comes back whatever was
    // passed: 2 cannot be read back as 2. Changing the return type to int would keep the entry's
    // place but alter what already built callers read.
    virtual bool bGetSaisieAuto() = 0;                                                          // 242
    virtual void SetNumColGrowing(int nCol) = 0;                                                // 243
    virtual int nGetNumColGrowing() = 0;                                                        // 244
    virtual void GetRectUtile(RECT* prc) = 0;                                                   // 245
    virtual void AjusteLargeurColonnes(int bDepuisFichier) = 0;                                 // 246
    virtual void SetNQBloqueEnSaisie(int n) = 0;                                                // 247
    virtual int nGetNQBloqueEnSaisie() = 0;                                                     // 248
    virtual void SetEnterPourSaisie(int b) = 0;                                                 // 249
    virtual bool bGetEnterPourSaisie() = 0;                                                     // 250
    virtual void SetMenuCtxAuto(int b) = 0;                                                     // 251
    virtual bool bGetMenuCtxAuto() = 0;                                                         // 252
    // Keeps its place whatever its name says: without it, nGetHauteurTitre would move from 254 to
    // 253 and all later entries with it.
    virtual void SetHauteurTitre_UNUSED(int nHauteur) = 0;                                      // 253
    virtual int nGetHauteurTitre() = 0;                                                         // 254
    // Stored settings (255..268)
    virtual void SetHEnregistreEnSortie(int b) = 0;                                             // 255
    virtual bool bGetHEnregistreEnSortie() = 0;                                                 // 256
    virtual void SetAutoChangeHauteurLigne(int b) = 0;                                          // 257
    virtual bool bGetAutoChangeHauteurLigne() = 0;                                              // 258
    virtual void SetModeCompat55(int b) = 0;                                                    // 259
    virtual bool bGetModeCompat55() = 0;                                                        // 260
    virtual void SetUseNQiltre(int b) = 0;                                                      // 261
    virtual bool bGetUseNQiltre() = 0;                                                          // 262
    virtual void SetSauveConfiguration(int n) = 0;                                              // 263
    // Returns int despite the prefix, and its setter takes n rather than b. Treating it as a bool
    // in an implementation or a caller would lose any value other than 0 and 1.
    virtual int bGetSauveConfiguration() = 0;                                                   // 264
    virtual void SetOperationAutomatique(int b) = 0;                                            // 265
    virtual bool bGetOperationAutomatique() = 0;                                                // 266
    virtual void SetPosOperationAutomatiqueSousTable(int b) = 0;                                // 267
    virtual bool bGetPosOperationAutomatiqueSousTable() = 0;                                    // 268
    // Totals, export, titles, column names (269..284)
    virtual void SetLibelleOperationAutomatique(int nOperation, const wchar_t* pszLibelle) = 0;  // 269
    // Hands out a pointer, not a copy, and says nothing about how long it stays valid. A caller
    // that needs the text after further calls on the table should copy it first.
    virtual const wchar_t* pszGetLibelleOperationAutomatique(int nOperation) = 0;               // 270
    virtual int nGetNbLigneOperationAutomatique() = 0;                                          // 271
    virtual uint32_t dwGetCodePageExport() = 0;                                                 // 272
    virtual void SetTitreMultilignes(int b) = 0;                                                // 273
    virtual bool bGetTitreMultilignes() = 0;                                                    // 274
    virtual int nGetNumColFromName(const wchar_t* pszNom) = 0;                                  // 275
    virtual void SetMenuAutoVisibiliteColonne(int b) = 0;                                       // 276
    virtual bool bGetMenuAutoVisibiliteColonne() = 0;                                           // 277
    virtual void MAJHauteurTitre(int bRepeint) = 0;                                             // 278
    virtual void SetFaaMemoriseHistoriqueSaisie(int b) = 0;                                     // 279
    virtual bool bGetFaaMemoriseHistoriqueSaisie() = 0;                                         // 280
    virtual void SetFAARedimHauteur(int b) = 0;                                                 // 281
    virtual bool bGetFAARedimHauteur() = 0;                                                     // 282
    virtual bool bImprimeTable() = 0;                                                           // 283
    // Translates between two numberings. CFiltreTable works with creation-order column numbers, so
    // a displayed position must be converted before it is used there; the two agree only while the
    // display order matches the creation order.
    virtual int nGetIndiceDeCreationColonneFromNumAff(int nPosition) = 0;                       // 284
    // Breaks (285..305)
    virtual int nAjouteRupture(const wchar_t* pszRubrique) = 0;                                 // 285
    virtual void SupprimeRupture(int nRupture) = 0;                                             // 286
    virtual int nGetNbRupture() = 0;                                                            // 287
    virtual int nInsereRupture(const wchar_t* pszRubrique, int nPosition) = 0;                  // 288
    // Both arguments are int, so their order is not checked: (2, 1) addresses break 2 with flag 1,
    // while (1, 2) addresses break 1 with a nonzero flag.
    virtual void SetHautDeRupture(int nRupture, int b) = 0;                                     // 289
    virtual bool bGetHautDeRupture(int nRupture) = 0;                                           // 290
    virtual void SetBasDeRupture(int nRupture, int b) = 0;                                      // 291
    virtual bool bGetBasDeRupture(int nRupture) = 0;                                            // 292
    virtual void SetNomRubriqueRupture(int nRupture, const wchar_t* pszRubrique) = 0;           // 293
    virtual const wchar_t* pszGetNomRubriqueRupture(int nRupture) = 0;                          // 294
    virtual void SetNumAttributRupture(int nRupture, int nAttribut) = 0;                        // 295
    virtual int nGetNumAttributRupture(int nRupture) = 0;                                       // 296
    virtual void* piGetHautDeRupture(int nRupture) = 0;                                         // 297
    virtual void* piGetBasDeRupture(int nRupture) = 0;                                          // 298
    // This entry and the next have identical signatures, as do 301 and 302. Exchanging the
    // declarations would still compile everywhere, yet callers by position would get the height of
    // the other part.
    virtual int nGetHauteurHautDeRupture(int nRupture) = 0;                                     // 299
    virtual int nGetHauteurBasDeRupture(int nRupture) = 0;                                      // 300
    virtual void SetHauteurHautDeRupture(int nRupture, int nHauteur) = 0;                       // 301
    virtual void SetHauteurBasDeRupture(int nRupture, int nHauteur) = 0;                        // 302
    virtual void* piDetacheRupture(int nRupture) = 0;                                           // 303
    // Takes the same untyped pointer that piDetacheRupture gives. Pass that value on unchanged,
    // since a pointer converted through another type would not be recognised as wrong by the
    // compiler.
    virtual int nAttacheRupture(void* piRupture, int nPosition) = 0;                            // 304
    virtual void EchangeRupture(int nRupture1, int nRupture2) = 0;                              // 305
    // Saved position, editing, parents of child controls, selection modes (306..319)
    virtual bool bGetSauvePositionEtSelection() = 0;                                            // 306
    virtual void SetSauvePositionEtSelection(int b) = 0;                                        // 307
    virtual int nGetHauteurMinRedimLigneEdition() = 0;                                          // 308
    virtual int nGetNbColonneEdition() = 0;                                                     // 309
    virtual HWND_CHAMP hGetHwndParentChamp() = 0;                                               // 310
    // Takes the child control as well, so the answer can depend on which break's control is asked
    // about; the previous entry has no such argument.
    virtual HWND_CHAMP hGetHwndParentChampRupture(IChamp* piChamp) = 0;                         // 311
    virtual bool bGetEnrouleAutoRupture() = 0;                                                  // 312
    virtual void SetEnrouleAutoRupture(int b) = 0;                                              // 313
    // The column comes first and the rectangle second, the opposite of GetRectColonne at 236. A
    // caller by position gets no type check and must follow each order exactly.
    virtual void GetRectLibelleTitreCol(int nCol, RECT* prc) = 0;                               // 314
    virtual int eGetSelectionParColonne() = 0;                                                  // 315
    virtual void SetSelectionParColonne(int n) = 0;                                             // 316
    virtual int eGetSelectionParCellule() = 0;                                                  // 317
    virtual void SetSelectionParCellule(int n) = 0;                                             // 318
    virtual int nCalcMeilleureLargeurColonneEd(int nCol) = 0;                                   // 319
    // One instance per row, multi-column header, mobile settings (320..330)
    virtual void SetUneInstanceParLigne(int b) = 0;                                             // 320
    virtual bool bGetUneInstanceParLigne() = 0;                                                 // 321
    virtual void SetEnteteMulti(int b) = 0;                                                     // 322
    virtual bool bGetEnteteMulti() = 0;                                                         // 323
    virtual void* piGetEnteteMulti() = 0;                                                       // 324
    virtual int nGetHauteurStyleAFixerPourHauteurTitre(int nHauteur) = 0;                       // 325
    virtual void SetForceSauveStyleGantt(int b) = 0;                                            // 326
    virtual bool bGetForceSauveStyleGantt() = 0;                                                // 327
    virtual void* piGetPullToRefresh() = 0;                                                     // 328
    virtual int eGetOptionBalayage() = 0;                                                       // 329
    virtual void SetOptionBalayage(int eOption) = 0;                                            // 330
    // Alphabetical index, extra elements, loading, hover details (331..348)
    virtual void SetNomAttIndexAlphabetique(const wchar_t* pszNom) = 0;                         // 331
    virtual const wchar_t* pszGetNomAttIndexAlphabetique() = 0;                                 // 332
    virtual bool bGetActiveAjoutElemSuppl() = 0;                                                // 333
    virtual void SetActiveAjoutElemSuppl(int b) = 0;                                            // 334
    virtual const wchar_t* pszGetNomFIAjoutElemSuppl() = 0;                                     // 335
    virtual void SetNomFIAjoutElemSuppl(const wchar_t* pszNom) = 0;                             // 336
    // The count is read as int64_t but set through an int, so the largest value that can be given
    // at 338 is 2147483647. A wider variable passed there is narrowed implicitly.
    virtual int64_t nGetNbMaxAjoutElemSuppl() = 0;                                              // 337
    virtual void SetNbMaxAjoutElemSuppl(int n) = 0;                                             // 338
    virtual const wchar_t* vpszGetNomDefautFIAjoutElemSuppl() = 0;                              // 339
    virtual void SetFIBalayageSurLigne(const wchar_t* pszNom) = 0;                              // 340
    virtual const wchar_t* pszGetFIBalayageSurLigne() = 0;                                      // 341
    virtual bool bGetAfficheEtatChargement() = 0;                                               // 342
    virtual void SetAfficheEtatChargement(int b) = 0;                                           // 343
    virtual void SetNomFIEtatChargement(const wchar_t* pszNom) = 0;                             // 344
    virtual const wchar_t* pszGetNomFIEtatChargement() = 0;                                     // 345
    virtual const wchar_t* pszGetNomDefautFIEtatChargement(int nLangue) = 0;                    // 346
    virtual bool bGetAfficheFIDetailLigneSurvol() = 0;                                          // 347
    virtual void SetAfficheFIDetailLigneSurvol(int b) = 0;                                      // 348
    // Column margins and row height, Mosa sources (349..354)
    virtual void GetMargeColonne(RECT* prc) = 0;                                                // 349
    // The const pointer marks the rectangle as input only, while the getter above takes a writable
    // one to fill.
    virtual void SetMargeColonne(const RECT* prc) = 0;                                          // 350
    virtual int nGetHauteurLigneSansMarge() = 0;                                                // 351
    virtual void SetHauteurLigneSansMarge(int nHauteur) = 0;                                    // 352
    virtual bool bGetAjouteOuSupprimeDansSourceMosa() = 0;                                      // 353
    virtual void SetAjouteOuSupprimeDansSourceMosa(int b) = 0;                                  // 354
    // Reserved (355..370; number 18 is not used)
    virtual void __CT_RESERVED06() = 0;  // 355
    virtual void __CT_RESERVED07() = 0;
    virtual void __CT_RESERVED08() = 0;
    virtual void __CT_RESERVED09() = 0;
    virtual void __CT_RESERVED10() = 0;
    virtual void __CT_RESERVED11() = 0;
    virtual void __CT_RESERVED12() = 0;
    virtual void __CT_RESERVED13() = 0;
    virtual void __CT_RESERVED14() = 0;
    virtual void __CT_RESERVED15() = 0;
    virtual void __CT_RESERVED16() = 0;
    virtual void __CT_RESERVED17() = 0;  // 366
    // The name jumps from 17 to 19 but the position does not: up to 17 the entry is the name's
    // number plus 349 (17 gives 366), and from here it is plus 348 (19 gives 367). Adding an 18 to
    // fill the gap would push the last four entries down.
    virtual void __CT_RESERVED19() = 0;  // 367
    virtual void __CT_RESERVED20() = 0;
    virtual void __CT_RESERVED21() = 0;
    // Last of the sixteen reserved entries. They are pure like the rest, so a concrete class must
    // define every one of them or it cannot be instantiated.
    virtual void __CT_RESERVED22() = 0;  // 370

protected:
    // Protected, so outside code cannot delete a table through this interface. Not virtual,
    // because a virtual destructor would add to the function table and move whatever a derived
    // interface declares after 370.
    ~IChampTable() = default;
};
