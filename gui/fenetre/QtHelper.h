// String conversions into QString for the Qt side: 8-bit texts are
// Windows-1252 (Latin-1 when Qt has no such codec), wide texts UTF-32.
#pragma once

class QString;

class CQtHelper {
public:
    // Replace the target; a null text gives an empty string.
    static void ConvertToQString(const char* psz, QString& sCible);
    static void ConvertToQString(const wchar_t* psz, QString& sCible);
};
