#include "platform/TextCodec.h"

namespace vantreel {

namespace {

QByteArray usableEncoding(const QByteArray &encoding) {
    if (!encoding.isEmpty() && QStringDecoder(encoding.constData()).isValid())
        return encoding;
    return QByteArrayLiteral("UTF-8");
}

} // namespace

TextDecoder::TextDecoder(const QByteArray &encoding)
    : encodingName(usableEncoding(encoding)),
      decoder(encodingName.constData(), QStringConverter::Flag::Stateless) {}

QString TextDecoder::operator()(std::string_view bytes) {
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace vantreel
