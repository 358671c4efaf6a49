// The per-module policy of the base library. Every module links the same
// base library but carries its own copy of its statics; a module that needs
// the library to behave differently installs its policy once, at its entry
// (a static initialiser of its entry source file, before anything else of
// the module runs), and the library's code reads it. Modules that install
// nothing get the defaults below, the behaviour of the library's own Parts.
#pragma once

class CDateTimeBase;
class CXError;

struct STPolitiqueModule {
    // The module number the library answers where it reports the module it
    // belongs to (the digests' nGetDllNum_OBSOLETE); 0: the library's own 1.
    int nModule = 0;
    // The cipher stage of CKVBuffer (ciphered buffers). Off, a buffer never
    // takes a crypt method: it stays plain or only packed.
    bool bChiffrementBuffer = true;
    // The module's DLLRES_pLoadResourceModule export. Off, the export answers
    // null for every request: the module offers no embedded resources.
    bool bRessourcesExportees = true;
    // CXError::SetErrorNoMemory: 0 asks the shared error factory for error
    // 100; any other number resets the error, adds the module's message of
    // that number as its first user message and sets the system error ENOMEM.
    unsigned int nMessageMemoire = 0;
    // Counted strings and binary values report exhausted memory by the
    // allocator's code 100 (the string left as it was, or null) instead of
    // throwing std::bad_alloc.
    bool bSansExceptionMemoire = false;
    // CCouleur::clPlusFonce, clPlusClair, bCouleurProche work on the stored
    // value without resolving it to red, green and blue first.
    bool bCouleursSurValeur = false;
    // CDateTimeBase::nDepuisBinaireValide: a text of more than 9 characters
    // with '-' at positions 4 and 7 is read by this reader (an XML date or
    // date-time) and its result returned. Null: compact digits only.
    int (*pfnDateBinaireXML)(CDateTimeBase& clDate, const char* pszTexte) = nullptr;
    // The module name CXError::SetUserErrorIE writes into an internal-error
    // report ("KVBarC"); null: the file name of the module's information record.
    const wchar_t* pszNomErreurInterne = nullptr;
    // CKLMemoImage::bConvertToBIN has no painter step: an image the value
    // holds only as a painter image, or that would have to be loaded into
    // one, is not turned into bytes (false, the value unchanged).
    bool bMemoImageSansPeintre = false;
    // CProxyDll: the module's user error for a library that cannot be loaded
    // or is of another generation, and the module tag its debug lines name
    // ("DLL qui provoque le chargement : %s").
    unsigned int nErreurChargementDLL = 600002;
    const wchar_t* pszTagChargementDLL = L"KVGGL";
    // The throwing forms of the streams and files (their x-members, which
    // throw where the b-members answer false) hand the failed stream's
    // error object to this thrower, which throws the module's own error
    // class. Null: a copy of the error as the library's CXErrorModule.
    void (*pfnLeveErreurFlux)(const CXError& clErreur) = nullptr;
    // Every CCompresseur of the module attaches one LZW method object shared
    // by the whole module instead of allocating its own; the object's lock
    // serialises the calls of all threads.
    bool bCompresseurPartage = false;
    // CKVFile's file information over a path opens and reads the file
    // through the throwing forms: a file that cannot be opened or read
    // throws instead of answering false (a file read but of no known kind
    // still answers false).
    bool bInfoFichierParException = false;
    // Project element headers with sub-element tables:
    // CEltProjetFile reads, after a version's table of parts, the table of
    // sub-elements whose offset the version header's second 64-bit field
    // gives (the replication module); off, that field is ignored.
    bool bSousElementsProjet = false;
    // The connectors module (no decimal values, no factory):
    // CAny has no holder for decimal values (type 13): a value switched to
    // that type becomes empty (type 0) instead.
    bool bSansDecimal = false;
    // KLL_bInitKLConvFromVM binds the conversion entry points only and does
    // not ask the virtual machine for its factory.
    bool bConversionSansFactory = false;
    // ---- Display-only masks and the duration letters ----
    // The masks only format and read values: each holds one mask text, and
    // every operation that chooses between the display mask and the mask of
    // input in progress uses that one, whatever its argument says.
    bool bMasquesAffichageSeul = false;
    // The five unit letters of duration masks (0 days, 1 hours, 2 minutes,
    // 3 seconds, 4 milliseconds) as the module names them; null, or null
    // for a unit: the built-in "J", "H", "M", "S" and "L".
    const wchar_t* (*pfnLettreDuree)(int nUnite) = nullptr;
};

// The module's policy (the defaults until one is installed).
const STPolitiqueModule& KV_stGetPolitiqueModule();
// Installs the module's policy; called once at the module's entry (tests
// install and restore it around a case).
void KV_InstallePolitiqueModule(const STPolitiqueModule& stPolitique);
