// The country-information service of the library shop, asked by its
// versioned query (interface 8 of component 8, version 1, compatible since 1,
// name "InfoPays"). It turns a country, given as a text (a name or a code)
// or as a country object, into its ISO 3166 code. Each answer is a wide
// string of the service, valid until the next call on it, or null when the
// country is not recognised. The caller gives the service back with
// Release.
#pragma once

class IObjetComposante;

class IInfoPays {
public:
    static constexpr int kINTERFACE = 8;
    static constexpr int kCOMPOSANTE = 8;
    static constexpr int kVERSION = 1;
    static constexpr int kCOMPAT = 1;
    static constexpr const wchar_t* kNOM = L"InfoPays";

    virtual const wchar_t* pszPaysVersCodeIso(const wchar_t* pszPays) = 0;
    virtual const wchar_t* pszObjetPaysVersCodeIso(IObjetComposante* piPays) = 0;
    virtual void Release() = 0;

protected:
    ~IInfoPays() = default;
};
