CREATE TABLE BrandTimeline (userName TEXT, createTime INTEGER, message TEXT);
INSERT INTO BrandTimeline VALUES ('gh_weather', 1688460000, '
  <msg><appmsg><mmreader><category>
    <item><title>Rain on Friday</title><digest>Take a coat.</digest></item>
  </category></mmreader></appmsg></msg>');
