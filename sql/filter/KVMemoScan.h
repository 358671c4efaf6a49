// The scan of binary-memo forms: an SQL text sent to another database may
// name memo values to bind as parameters with forms in braces,
//   {KVMemoBinaire('file')}            a binary file
//   {KVMemoBinaire('name', 'kind')}    kind Champ/Field (a binary data item),
//                                      FichierTexte/TextFile (a text file),
//                                      ChampTexte/TextField (a text data item),
//                                      any other word: a binary file
// (keyword and kind words in any case). The scan records, for each form,
// its kind, the name it gives and where it stands in the text (start and
// length in characters, braces included). A context records at most
// KVMS_NB_MAX forms; the forms beyond are counted apart so that a caller can
// refuse a text it could not bind entirely.
#pragma once

// Memo kinds.
enum : int { KVMS_FICHIER = 0, KVMS_CHAMP = 1, KVMS_FICHIER_TEXTE = 2, KVMS_CHAMP_TEXTE = 3 };
constexpr int KVMS_NB_MAX = 256;

// Token kinds of LookForKnownForms.
enum : int {
    KVMS_TOKEN_AUTRE = 0, KVMS_TOKEN_MOTCLE = 1, KVMS_TOKEN_PAR_OUVRANTE = 2, KVMS_TOKEN_PAR_FERMANTE = 3,
    KVMS_TOKEN_ACC_OUVRANTE = 4, KVMS_TOKEN_ACC_FERMANTE = 5, KVMS_TOKEN_NOMBRE = 6, KVMS_TOKEN_CHAINE = 7,
    KVMS_TOKEN_VIRGULE = 8
};

// A new zero-filled scan context, or null when memory is short.
void* KVMS_Alloc();
// Frees the names and the context; null is accepted.
void KVMS_Free(void* pCtx);
// Scans the text (the previous results are forgotten) and returns the number
// of forms recorded; 0 for a null context or text.
int KVMS_Scan(void* pCtx, const wchar_t* pszTexte);
// The forms of the last scan that were not recorded (beyond KVMS_NB_MAX).
int KVMS_nGetNbIgnore(void* pCtx);
// Form i: its kind, its name (at most nTailleNom - 1 characters and a zero),
// its start and length (when asked for). 0 for a null context or an index
// outside the forms recorded, else 1.
int KVMS_GetMemoInfo(void* pCtx, int i, wchar_t* pszNom, int nTailleNom, int* pnType, int* pnDebut, int* pnLongueur);
// Replaces form i of the text (nCapacite characters of room, the zero
// included) by the replacement; the later forms' starts move. 0, nothing
// changed, for a null context, an index outside the forms or a result that
// does not fit.
int KVMS_ReplaceMemo(void* pCtx, wchar_t* pszTexte, int i, const wchar_t* pszRemplacement, int nCapacite);

// ---- The generic matcher ----
// Classifies a word (kind left at 0: other word or number); 0 stops the scan.
using PFNKVMS_MOTCLE = int (*)(void* pCtx, const wchar_t* pszTexte, int nDebut, int nFin, int* pnType);
using PFNKVMS_TOKEN = void (*)(void* pCtx, const wchar_t* pszTexte, int nLongueur, int nDebut, int nFin, int nType);
// Accepts (non-zero) or refuses a token at position nPosition of form nForme.
using PFNKVMS_TOKENFORME = int (*)(void* pCtx, const wchar_t* pszTexte, int nLongueur, int nDebut, int nFin,
                                   int nType, int nForme, int nPosition);
// Receives a form found (nForme -1: a token outside any form); 0 stops the scan.
using PFNKVMS_FORME = int (*)(void* pCtx, const wchar_t* pszTexte, int nLongueur, int nDebut, int nFin, int nForme,
                              int bVerdict);
// Tokenises the text and matches the forms (each a list of token kinds
// ended by -1; at most 10 are considered). 1 at the end of the text or when
// a callback stops the scan; 0 when the scan cannot move on.
int LookForKnownForms(void* pCtx, const wchar_t* pszTexte, int** ppForms, int nForms, PFNKVMS_MOTCLE pfnMotCle,
                      PFNKVMS_TOKEN pfnToken, PFNKVMS_TOKENFORME pfnTokenForme, PFNKVMS_FORME pfnForme);
// Copies characters nDebut .. nFin - 1 (at most nMax) and a zero.
void GetTokenText(const wchar_t* pszTexte, int nDebut, int nFin, wchar_t* pszSortie, int nMax);
// Copies the text leaving out each quote character that directly follows a
// copied quote character; at most nTaille - 1 characters and a zero (nothing
// at all for nTaille 0).
void PurgeDouble(wchar_t* pszSortie, const wchar_t* pszEntree, int nTaille, wchar_t cQuote);
