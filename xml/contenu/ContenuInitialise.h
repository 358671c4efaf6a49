// Content sources: turn a language value that designates XML content (the
// content itself, a file path or an http/https address; the origin stated
// or guessed) into the content's bytes, read from disk, from the files the
// virtual machine holds for the application, or through the host's HTTP
// service. A source can also hand the content over as a file: text and
// downloaded content are written to a temporary file ("CFT..."), deleted
// when the file object dies.
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CAny;
class IHTTP;
class ILibShop;
class IVMData;
struct STVMDataRequeteFichier;

// A file handed over by a content source.
class IContenuFichier : public IObjetBase {
public:
    // The file's name (empty when there is no file).
    virtual const wchar_t* vpszGetNomFichier() = 0;
    // True when the object holds a file name.
    virtual int vbFichierValide() = 0;
    // What failed while the file was made.
    virtual CXError& vrclGetErreur() = 0;

protected:
    ~IContenuFichier() = default;
};

class IContenuInitialise : public IObjetBase {
public:
    // Origin of the content.
    enum eORIGINE : int {
        eORIGINE_DEVINE = 0,   // guessed from the value
        eORIGINE_CONTENU = 1,  // the value is the content
        eORIGINE_FICHIER = 2,  // the value is a file path
        eORIGINE_URL = 3,      // the value is an address
    };
    // Where a file is read (bits). None of them: a file the virtual machine
    // holds for the application. Without a data interface, always from disk.
    enum eOptionOuverture : unsigned {
        eOUVERTURE_FICHIER_VM = 0,
        eOUVERTURE_DISQUE = 1,   // always from disk
        eOUVERTURE_WSDL = 2,     // a web-service description held by the virtual machine
        eOUVERTURE_XSD = 4,      // a schema description held by the virtual machine
    };

    // Loads the content into clSortie (a binary value; for origin 1 the
    // value itself with its own kind). False with vrclGetErreur set.
    virtual int vbChargeMemoire(const STManipAUB& stValeur, eORIGINE eOrigine, IVMData* piVMData, void* pContexte,
                                ILibShop* piBoutique, CAny& clSortie, eOptionOuverture eOption) = 0;
    // The content as a file (one reference for the caller), or null.
    virtual IContenuFichier* vpiChargeFichier(const STManipAUB& stValeur, eORIGINE eOrigine, ILibShop* piBoutique) = 0;
    // What the last load reported.
    virtual CXError& vrclGetErreur() = 0;

protected:
    ~IContenuInitialise() = default;
};

class CContenuFichier : public CKVUnknown, public IContenuFichier {
public:
    // One reference for the creator.
    CContenuFichier();
    ~CContenuFichier() override;

    int vAddRef() override { return static_cast<int>(AddRef()); }
    int vRelease() override { return static_cast<int>(dwRelease()); }

    const wchar_t* vpszGetNomFichier() override;
    int vbFichierValide() override;
    CXError& vrclGetErreur() override { return m_clErreur; }

    // Names an existing file (kept when the source dies).
    void SetFichier(const wchar_t* pszNom);
    // Writes the bytes to a new temporary file ("CFT" prefix) deleted when
    // this object dies; false, no name and the file layer's error kept when
    // a step fails.
    bool bEcritTemporaire(const unsigned char* pbyDonnees, size_t nTaille);

private:
    CXYString<wchar_t> m_sNomFichier;
    int32_t m_bSupprimeALaLiberation = 0;
    CXErrorModule m_clErreur;
};

class CContenuInitialise : public CKVUnknown, public IContenuInitialise {
public:
    // Errors set by a source (the module's error table gives their messages).
    static constexpr unsigned nERR_ORIGINE_INCONNUE = 40022;
    static constexpr unsigned nERR_HTTP_INDISPONIBLE = 40023;
    // Value given to the HTTP service before a request by address (its
    // errors-to-ignore setting).
    static constexpr int nHTTP_IGNORE_ERREUR = 39;

    // One reference for the creator; may also live on the stack.
    CContenuInitialise();
    ~CContenuInitialise() override;

    int vAddRef() override { return static_cast<int>(AddRef()); }
    int vRelease() override { return static_cast<int>(dwRelease()); }

    int vbChargeMemoire(const STManipAUB& stValeur, eORIGINE eOrigine, IVMData* piVMData, void* pContexte,
                        ILibShop* piBoutique, CAny& clSortie, eOptionOuverture eOption) override;
    IContenuFichier* vpiChargeFichier(const STManipAUB& stValeur, eORIGINE eOrigine, ILibShop* piBoutique) override;
    CXError& vrclGetErreur() override { return m_clErreur; }

    // The same as vbChargeMemoire without the virtual machine's files (a
    // file is always read from disk) and without clearing the error first.
    bool bChargeMemoireHorsKVL(const STManipAUB& stValeur, eORIGINE eOrigine, ILibShop* piBoutique, CAny& clSortie);

    // The effective origin (1, 2 or 3), or -1 with error 40022.
    int eGetOrigineEffective(const STManipAUB& stValeur, eORIGINE eOrigine);
    // For a file origin (stated or guessed) the value's text, made a full
    // path when bComplet (unchanged when none is obtained); else empty.
    CXYString<wchar_t> czGetCheminFichierOrigine(const STManipAUB& stValeur, eORIGINE eOrigine, bool bComplet);
    // The value's text for a file or address origin (stated or guessed),
    // else empty.
    CXYString<wchar_t> czGetURIOrigine(const STManipAUB& stValeur, eORIGINE eOrigine);

    // The value's text: wide text as it is, 8-bit text in the current
    // locale's code page, a binary value's bytes read as UTF-8.
    static CXYString<wchar_t> s_sTexteValeur(const STManipAUB& stValeur);

private:
    bool __bChargeMemoire(const STManipAUB& stValeur, int eOrigine, IVMData* piVMData, void* pContexte,
                          ILibShop* piBoutique, CAny& clSortie, unsigned eOption);
    bool __bChargeFichier(const wchar_t* pszNom, IVMData* piVMData, void* pContexte, CAny& clSortie,
                          unsigned eOption);
    bool __bChargeFichierDisque(const wchar_t* pszNom, CAny& clSortie);
    bool __bChargeAdresse(const wchar_t* pszAdresse, ILibShop* piBoutique, CKLBIN& clCorps);
    // One request to the data service; false with its error copied.
    bool __bRequeteVM(IVMData* piVMData, STVMDataRequeteFichier& stRequete);

    CXErrorModule m_clErreur;
    IHTTP* m_piHTTP = nullptr;
};
