/*
 * Converts between bytes and QString in a named encoding, with a fallback where Qt has no
 * converter for the name or it is empty.
 */
#include "platform/TextCodec.h"

#include "xml/Charset.h"

namespace vantreel {

namespace {

QByteArray usableEncoding(const QByteArray &encoding) {
    if (!encoding.isEmpty() && QStringDecoder(encoding.constData()).isValid())
        return encoding;
    return QByteArray(FallbackDisplayEncoding.data(), qsizetype(FallbackDisplayEncoding.size()));
}

} // namespace

// The decoder is built from encodingName, so that member must be declared first. Stateless keeps a
// character cut off at the end of one text from spilling into the next.
TextDecoder::TextDecoder(const QByteArray &encoding)
    : encodingName(usableEncoding(encoding)),
      decoder(encodingName.constData(), QStringConverter::Flag::Stateless) {}

QString TextDecoder::operator()(std::string_view bytes) {
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

TextEncoder::TextEncoder(const QByteArray &encoding)
    : encoder(usableEncoding(encoding).constData(), QStringConverter::Flag::Stateless) {}

std::string TextEncoder::operator()(const QString &text) {
    return QByteArray(encoder.encode(text)).toStdString();
}

} // namespace vantreel
