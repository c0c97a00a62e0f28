#pragma once

#include <QString>

namespace core {

// The one face of the program's screens and reports: a Japanese Gothic that holds Latin letters,
// digits and kana alike, so that no text is drawn partly in a fallback face (the digits of
// "0.001～999.999を入力してください" in another face than the rest). The IPA Gothics first: in the
// faces that share one glyph between an ideograph and its Kangxi radical (月 and ⽉), the text layer
// of a PDF reads the radical, and a saved report cannot be searched for the ideograph; IPAPGothic is
// also the proportional face the layouts were drawn with. Needs the application's font database.
const QString& programFace();

}  // namespace core
