#include "letter/letterfields.h"

#include "common/addresses.h"

using namespace Qt::StringLiterals;

LetterFields LetterFields::initial()
{
    return {
        u"Уважаемый пользователь Интернета!"_s,
        QString::fromUtf16(Address::DOWNLOAD),
        u"Впишите сюда свой код приглашения"_s,
        u"Участник проекта Tamrik."_s,
        QString::fromUtf16(Address::SITE),
        QString(),
    };
}
