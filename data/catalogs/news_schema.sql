-- The packaged news store's seed (catalogs/news.sqlite): the four tables and both feed
-- parameters, no entries. Every column holds text or NULL.
CREATE TABLE "news" (
  "id" TEXT PRIMARY KEY,
  "title" TEXT,
  "en_title" TEXT,
  "preview" TEXT,
  "description" TEXT,
  "content_title" TEXT,
  "reading_time" TEXT,
  "share_url" TEXT,
  "copyright" TEXT,
  "date" TEXT,
  "tags" TEXT,
  "topics" TEXT,
  "actions" TEXT,
  "image" TEXT
);
CREATE TABLE "news_objects" (
  "news_id" TEXT,
  "object_type" TEXT,
  "object_id" TEXT
);
CREATE TABLE "news_events" (
  "news_id" TEXT,
  "event_id" TEXT
);
CREATE TABLE "feed_params" (
  "name" TEXT PRIMARY KEY,
  "param" TEXT
);
INSERT INTO "feed_params" ("name", "param") VALUES ('cursor', '');
INSERT INTO "feed_params" ("name", "param") VALUES ('language', '');
