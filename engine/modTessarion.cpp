// SPDX-License-Identifier: MIT
#include "engine/modTessarion.h"

#include "engine/Random.h"

#include <cmath>

namespace modTessarion {

// Both halves stay 0 until DrawReading runs, and each call overwrites them.
Half FirstHalf = 0;
Half SecondHalf = 0;
// Stays empty until a draw finds a row, and is overwritten only when one does, so a failed lookup
// leaves the previous meaning in place.
std::string Meaning;

// Mirror rows (a-b and b-a) carry the same reading, but four of them differ by
// one character in their stored text; each row keeps its own text.
// clang-format off
const std::array<ReadingRow, ReadingCount> ReadingTable = {{
    {"0-0", "This is an unlucky omen. This may indicate some losses. Difficult times are ahead. Challenges can be overcome if you are ready to face the battle."},
    {"0-1", "You will get help from a stranger. But be careful that you don't trust everyone."},
    {"0-2", "You will meet someone who becomes very close to you. Hardships in life will make you a better person and prepare you for life's toughest battles."},
    {"0-3", "Jealousy may cause strained relations between friends. Past lives may cause problems in current relationships."},
    {"0-4", "You may have hurt a friend. Seek forgiveness before it is too late. Think twice before you talk."},
    {"0-5", "A friend of yours may be in trouble. You may be able to bring him some comfort. Be careful in matters of business and finance."},
    {"0-6", "Be careful. Someone may be out to harm you disguised behind friendship. Do not gossip."},
    {"1-0", "You will get help from a stranger. But be careful that you don't trust everyone."},
    {"1-1", "Be strong and take the step forward. This will bear good consequences. Trust yourself and you will make the right decisions."},
    {"1-2", "You may lose property in the near future. Good friendships can help you overcome this loss."},
    {"1-3", "You may come to know of something that may be useful to you. You may get a surprise. This domino also tells you to be careful of so-called friends"},
    {"1-4", "This is the time to settle debts and move on. Be brave and you will have a good future.Also save for the rainy day."},
    {"1-5", "Those involved in a romantic relationship may suffer from heartbreak. So be careful. Time to party and have a good time in general."},
    {"1-6", "Whatever has been bothering you will be solved shortly. You may also have a fruitful relationship or partnership."},
    {"2-0", "You will meet someone who becomes very close to you. Hardships in life will make you a better person and prepare you for life's toughest battles."},
    {"2-1", "You may lose property in the near future. Good friendships can help you overcome this loss."},
    {"2-2", "You will have a happy marriage. This also means personal prosperity and success."},
    {"2-3", "Do not speculate on matters of chance. You may face some problems in your romance."},
    {"2-4", "Be careful. Someone may try to dupe you. Changes will bring prosperity."},
    {"2-5", "A birth of a child in the family is indicated. Or this may be the beginning of a new venture / deal/ partnership."},
    {"2-6", "This is a very lucky domino. You will enjoy good fortune and good health. You may receive an unexpected gift. "},
    {"3-0", "Jealousy may cause strained relations between friends. Past lives may cause problems in current relationships."},
    {"3-1", "You may come to know of something that may be useful to you. You may get a surprise. This domino also tells you to be careful of so-called friends."},
    {"3-2", "Do not speculate on matters of chance. You may face some problems in your romance."},
    {"3-3", "Happiness will smile you. You may face some minor problems but they will be short lived."},
    {"3-4", "Do now worry too much about problems. Be positive and things will start looking up."},
    {"3-5", "Someone important may help you out. You will also attain peace of mind."},
    {"3-6", "A short journey is on the cards. This will prove to be very successful for you."},
    {"4-0", "You may have hurt a friend. Seek forgiveness before it is too late. Think twice before you talk."},
    {"4-1", "This is the time to settle debts and move on. Be brave and you will have a good future.Also save for the rainy day."},
    {"4-2", "Be careful. Someone may try to dupe you. Changes will bring prosperity."},
    {"4-3", "Do now worry too much about problems. Be positive and things will start looking up."},
    {"4-4", "A party is on the cards. Life will be full of happiness. So enjoy yourself."},
    {"4-5", "Your investments may make a good profit. Be careful not to speculate."},
    {"4-6", "You may face some legal problems or arguments of some sort. You may attain prosperity but be careful."},
    {"5-0", "A friend of yours may be in trouble. You may be able to bring him some comfort. Be careful in matters of business and finance."},
    {"5-1", "Those involved in a romantic relationship may suffer from heartbreak. So be careful. Time to party and have a good time in general."},
    {"5-2", "A birth of a child in the family is indicated. Or this may be the beginning of a new venture / deal/ partnership."},
    {"5-3", "Someone important may help you out. You will also attain peace of mind."},
    {"5-4", "Your investments may make a good profit. Be careful not to speculate. "},
    {"5-5", "Relocation may happen. But this will be for your own good. Be receptive to the situation and you shall gain."},
    {"5-6", "You may be inclined to help others. Keep a lookout for good happenings. "},
    {"6-0", "Be careful. Someone may be out to harm you disguised behind friendship. Do not gossip."},
    {"6-1", "Whatever has been bothering you will be solved shortly. You may also have a fruitful relationship or partnership."},
    {"6-2", "This is a very lucky domino. You will enjoy good fortune and good health. You may receive an unexpected gift."},
    {"6-3", "A short journey is on the cards. This will prove to be very successful for you."},
    {"6-4", "You may face some legal problems or arguments of some sort. You may attain prosperity but be careful."},
    {"6-5", "You may be inclined to help others. Keep a lookout for good happenings."},
    {"6-6", "This is the luckiest domino reading that one can get. This signifies that your life will be full of happiness. You will be financially prosperous and successful in whatever you do."},
}};
// clang-format on

Half halfFromRandom(float r) { return static_cast<Half>(std::floor(static_cast<double>(r) * 7.0)); }

// Formats each half with std::to_string and does no range check, so (3, 5) gives "3-5" and a half
// of 7 gives a key such as "7-0", which no row holds.
std::string readingKey(Half first, Half second) { return std::to_string(first) + '-' + std::to_string(second); }

// Scans the 49 rows in table order. The returned pointer points into the static table, so it stays
// valid for the whole run and needs no freeing.
const std::string_view *findMeaning(std::string_view key)
{
    for (const ReadingRow &row : ReadingTable) {
        // Exact string comparison, so "3-5" and "5-3" are separate rows, each with its own stored
        // text.
        if (row.key == key)
            return &row.meaning;
    }
    // Reached only for a key outside "0-0" to "6-6", such as one built from a half of 7.
    return nullptr;
}

// Makes two calls to Random::next, and their order matters: the first value gives the first half.
// With a test source returning 0.5 and then 0.1, FirstHalf is floor(3.5) = 3, SecondHalf is
// floor(0.7) = 0, and the key is "3-0".
void DrawReading()
{
    // next() stays below 1, so the largest value, 16777215/16777216, times 7 is about 6.9999996
    // and floors to 6. Every real draw therefore lands in 0 to 6.
    FirstHalf = halfFromRandom(Random::next());
    SecondHalf = halfFromRandom(Random::next());
    // Only a test source returning 1.0 or more can produce a key with no row; the meaning is then
    // left as it was.
    if (const std::string_view *meaning = findMeaning(readingKey(FirstHalf, SecondHalf)))
        Meaning = std::string(*meaning);
}

} // namespace modTessarion
