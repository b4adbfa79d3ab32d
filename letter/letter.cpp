#include "letter/letter.h"

#include "letter/letterfragments.h"

QString assembleLetter(const LetterFields &fields)
{
    using namespace LetterFragment;
    return fields.greeting + QStringView(Invitation)
         + fields.downloadLink + QStringView(CodeIntroduction)
         + fields.invitationCode + QStringView(ProjectDescription)
         + fields.detailsLink + QStringView(DownloadRequest)
         + fields.downloadLink + QStringView(CodeReminder)
         + fields.invitationCode + QStringView(FurtherQuestions)
         + fields.replyAddress + QStringView(Farewell)
         + fields.signature;
}
