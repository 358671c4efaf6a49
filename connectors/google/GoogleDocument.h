// The language type gglDocument: one file of the Drive API (version 2) as
// a file search lists it. It is built from the JSON answer through the
// JSON-built base and keeps six values; the application reads them only
// (the runtime fills them with the forced setters). A document is never
// written back as an object: the connection uploads files and deletes
// documents by identifier.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/dates/DateTimeRFC.h"
#include "base/strings/kldstr.h"
#include "connectors/google/CMosaGglBase.h"

class CAuthor;
class CDateTime;
class ITypeDescription;

class CGoogleDocument final : public CCMosaGglBase {
public:
    static inline ITypeDescription* ms_piType = nullptr;

    // An empty document, count 1, state 5 (new).
    static CGoogleDocument* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleDocument(); }

    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    void _vRAZ() override;
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    // Assignment from another language object; one of another type
    // changes nothing.
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    void CopieObjet(CCtxInfo*, CXError*, const CGoogleDocument* pclSource);
    CGoogleDocument& operator=(const CGoogleDocument& cl);

    // The update date in the virtual machine's local time; 0 when empty.
    int64_t GetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur) const;
    // Stores a local date-time with the zone offset that gives it back.
    void ForceSetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale);
    // A new empty author at every call: documents carry no author.
    CAuthor* GetObjetAuteur(CCtxInfo* pclCtx, CXError* pclErreur);

    CXYString<wchar_t> m_sTitre;
    CXYString<wchar_t> m_sIdentifiant;
    CDateTimeRFC3339 m_clDateMiseAJour;
    int32_t m_bSuivi = 0;
    CXYString<wchar_t> m_sTypeMIME;
    // Where the content is downloaded from; no language property.
    CXYString<wchar_t> m_sURLTelechargement;

protected:
    CGoogleDocument() = default;
    ~CGoogleDocument() override = default;
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override;
};
